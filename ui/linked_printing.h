#pragma once

#include <memory>

class Printing;

// Printing by the print code linked into the caller: the print module hands this out, and tests
// link it in place of the module.
std::unique_ptr<Printing> makeLinkedPrinting();
