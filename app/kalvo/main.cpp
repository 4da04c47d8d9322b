#include <cstdio>

int main() {
    std::puts("kalvo " KALVO_VERSION);
    return 0;
}
