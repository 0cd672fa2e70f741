#pragma once
// Outcome of one backend call; the error popup shows one message per state.

enum class ResponseState : int {
  OK = 0,
  ACCESS_DENIED = 1,
  NETWORK_ERROR = 10,
  REQUEST_ERROR = 20,
  UPDATE_CLIENT = 50,
  SERVER_ERROR = 90,
};
