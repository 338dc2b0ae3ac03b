/*
 * Reads the platform clock here, where Platform is a complete type.
 */
#include "model/ModelView.h"

#include "platform/Platform.h"

namespace pellam {

double ModelView::Now() const { return platform.Now(); }

}  // namespace pellam
