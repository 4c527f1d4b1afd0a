// Placeholder until the module is written.
#pragma once
