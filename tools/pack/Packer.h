// setup-pack from its arguments to its exit status: every check first, then the writing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pack {

enum ExitStatus { kPacked = 0, kRefused = 1, kWrongArguments = 2 };

// `terminal`: whether `err` is a terminal, where progress is drawn.
int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal);

} // namespace pack
