#pragma once
// The navigation layer's handle: the model's view and the navigation state.
#include "model/ModelView.h"

namespace pellam {

struct NavigationState;

struct NavView : ModelView {
  NavigationState& nav;  // path trees, the finder, movement memory, circuit and keys
};

}  // namespace pellam
