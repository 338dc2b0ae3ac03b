#include "logs/QueryLog.h"

#include "logs/Logs.h"

namespace pellam {

void QueryLog::Trace(std::string_view line) const { logs_->Trace(line); }
void QueryLog::LogMessage(std::string_view text) const { logs_->LogMessage(text); }

}  // namespace pellam
