// A game file that reaches for the window library. Built only by the test that expects it not to
// build: the game layer gets no SDL include folder.
#include <SDL.h>
