#include "ink/runtime/Version.h"
