// Placeholder until the module is written.
#include "content/proverb_profile.h"
