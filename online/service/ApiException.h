#pragma once
// A failure of a backend call that carries the backend's result code. The
// message may quote the answer, so it is never logged or shown; only the code
// reaches the completion.

#include <stdexcept>
#include <string>

class ApiException : public std::runtime_error {
 public:
  ApiException(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};
