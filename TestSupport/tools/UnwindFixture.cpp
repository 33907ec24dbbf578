// A function the optimizer leaves without code, placed by the compiler right
// before one that throws and catches: both are cold, so they sit side by side
// in the cold section, and the empty one's (zero-length) frame description
// starts where the other's does. Prints "caught" when the exception reaches
// its handler; a linker that lets the empty description stand for both makes
// the throw end in std::terminate instead.

#include <cstdio>

namespace {

[[gnu::cold, gnu::noinline]] void leftWithoutCode() { __builtin_unreachable(); }

[[gnu::cold, gnu::noinline]] int throwAndCatch(int value)
{
    try {
        throw value;
    } catch (int caught) {
        return caught;
    }
}

} // namespace

int main(int argc, char**)
{
    // Never true: keeps the empty function in the program.
    if (argc > 1000)
        leftWithoutCode();
    if (throwAndCatch(42) != 42)
        return 1;
    std::puts("caught");
    return 0;
}
