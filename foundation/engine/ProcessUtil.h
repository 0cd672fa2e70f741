#pragma once
// Runs an external program on desktop platforms and logs what it answers.

#include <string>
#include <vector>

namespace Korvi {

class ProcessUtil {
 public:
  /// Starts `program` (looked up on PATH when it has no "/") with the given
  /// argument vector: no shell ever sees them, so no argument can become a
  /// second command. Both output streams are read to their end without one
  /// blocking the other. Logs the warning "[CALL External Program] " + program
  /// + " " + arguments joined by blanks, then "SUCCESS" when the trimmed
  /// output is "1" and otherwise "FAIL\n\n" + output + "\n\n"; a non-empty
  /// error stream is logged as an error followed by "\n\n". Every failure is
  /// logged; nothing reaches the caller.
  static void CallExternalProgram(const std::string& program, const std::vector<std::string>& arguments = {});
};

}  // namespace Korvi
