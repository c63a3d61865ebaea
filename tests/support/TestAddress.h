#ifndef VELMARK_TESTS_SUPPORT_TESTADDRESS_H
#define VELMARK_TESTS_SUPPORT_TESTADDRESS_H

#include <string>

#include "loopback/AddressClaim.h"

/// The loopback block whose addresses the tests' servers take, as a prefix
/// ("127.0.50."), for programs a test starts that claim an address themselves.
extern const char* const kTestAddressBlock;
/// The same without its last dot, as the programs' --block options take it.
extern const char* const kTestAddressBlockOption;

/// A free address of the test block for one test's servers, held as long as
/// the claim lives, so that suites of two checkouts run side by side; fails
/// the test (the address empty) when the block is full.
AddressClaim claimTestAddress();

/// Two loopback addresses of this process alone, `prefix` + `first` and the
/// next, picked from its process id outside every block that runs claim from:
/// for the tests of claiming itself, where an address just released must not
/// be taken by another test meanwhile.
struct PrivateAddresses {
  std::string prefix;
  int first;
};
PrivateAddresses privateTestAddresses();

#endif
