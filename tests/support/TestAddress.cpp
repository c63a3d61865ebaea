/*
 * Claims test addresses through AddressClaim and derives private prefixes from the process id.
 */
#include "tests/support/TestAddress.h"

#include <gtest/gtest.h>
#include <unistd.h>

const char* const kTestAddressBlock = "127.0.50.";
const char* const kTestAddressBlockOption = "127.0.50";

AddressClaim claimTestAddress() {
  AddressClaim claim;
  if (!claim.claimFree(kTestAddressBlock, 1, 254)) {
    ADD_FAILURE() << "no free test address " << kTestAddressBlock << "1 to 254";
  }
  return claim;
}

PrivateAddresses privateTestAddresses() {
  const long pid = ::getpid();
  // Process 1234 gets "127.134.9.": 100 + 1234 % 150 is 134, and 1 + (1234 / 150) % 250 is 9.
  return {"127." + std::to_string(100 + pid % 150) + "." + std::to_string(1 + (pid / 150) % 250) + ".", 1};
}
