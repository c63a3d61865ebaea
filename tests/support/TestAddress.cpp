#include "tests/support/TestAddress.h"

#include <gtest/gtest.h>

const char* const kTestAddressBlock = "127.0.5.";
const char* const kTestAddressBlockOption = "127.0.5";

AddressClaim claimTestAddress() {
  AddressClaim claim;
  if (!claim.claimFree(kTestAddressBlock, 1, 254)) {
    ADD_FAILURE() << "no free test address " << kTestAddressBlock << "1 to 254";
  }
  return claim;
}
