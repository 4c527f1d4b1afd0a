// Placeholder until the module is written.
#include "content/bank_verifier.h"
