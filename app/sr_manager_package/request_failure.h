// How the speech and download managers read a failed transfer: one that
// could not start (a bad or refused address, no client) is reported with its
// text as code 1; any other (no connection, an HTTP error status, a reply cut
// short) is "no connection" for the direction of the transfer.
#pragma once

#include "app/ManagerEvent.h"
#include "platform/core/result.h"
#include "platform/net/http.h"

namespace lendora {

inline bool TransferCouldNotStart(const platform::Error& error) {
  namespace f = platform::net::failure;
  return error.code == f::bad_address || error.code == f::insecure_refused || error.code == f::cannot_start;
}

inline int32_t TransferFailureCode(const platform::Error& error, int32_t no_connection_code) {
  return TransferCouldNotStart(error) ? ManagerEvent::CODE_THROW_ERROR : no_connection_code;
}

}  // namespace lendora
