// Must not compile: a game file that reaches for the window library, whose headers only the
// platform library sees.
#include <SDL.h>
