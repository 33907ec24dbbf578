#pragma once

// A library opened when it is first needed instead of linked: the app's start
// then maps neither it nor what it is linked against. Its functions go into a
// table that names them once (an X-macro list), so the code that calls them
// reads as with the library linked.
//
//     return TALVO_OPEN_RUNTIME_FUNCTIONS(TALVO_SPHINX_FUNCTIONS, "PocketSphinx", soname, functions, error);
//
// The library is opened with its symbols kept local, so they reach the app
// only through the table and a library loaded later cannot bind to them by
// accident, and it is never unloaded: the libraries keep state they allocate
// once and may leave threads behind, which must not outlive their code.

#include <QString>

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>

namespace talvo {

// Opens `soname` and finds each of `names` into the same place of
// `addresses`; false, with the reason in `error` (`what` first, then the
// library or the function that is missing and the loader's own words), when
// it does not open or lacks one: then `addresses` is left as it was.
bool openRuntimeLibrary(const char* what, const char* soname, std::span<const char* const> names,
                        std::span<void*> addresses, QString* error);

// A library's table as the process opened it: on first use, once (a static
// of the library's unit holds it, so the opening is thread-safe); a failure
// is final and every later ok() reports it again.
template <class Functions>
class OnceOpened {
public:
    // `open(functions, error)` fills the table or says why it cannot.
    template <class Open>
    explicit OnceOpened(Open open)
    {
        ok_ = open(&functions_, &error_);
    }

    bool ok(QString* why = nullptr) const
    {
        if (!ok_ && why)
            *why = error_;
        return ok_;
    }
    // Only after ok() said true.
    const Functions& functions() const { return functions_; }

private:
    Functions functions_;
    QString error_;
    bool ok_ = false;
};

} // namespace talvo

// A function's name in the list of names handed to openRuntimeLibrary().
#define TALVO_RUNTIME_FUNCTION_NAME(name) #name,
// A pointer to a function, typed as the library's headers declare it.
#define TALVO_RUNTIME_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
// The function under its own name in the namespace of the library's table:
// calling it calls the library's through functions() of that namespace.
#define TALVO_RUNTIME_FUNCTION_FORWARD(name)                                                                           \
    template <class... Arguments>                                                                                      \
    inline decltype(auto) name(Arguments&&... arguments)                                                               \
    {                                                                                                                  \
        return functions().name(std::forward<Arguments>(arguments)...);                                                \
    }
// Opens `soname` with openRuntimeLibrary() (`what` names it in the reason)
// and fills the members of `*table` that the list `LIST` names, each typed as
// the library's headers declare it; false, with `*table` left as it was, when
// the library does not open or lacks one of them.
#define TALVO_RUNTIME_FUNCTION_TAKE(name)                                                                              \
    runtimeTable->name = reinterpret_cast<decltype(&::name)>(runtimeFound[runtimeNext++]);
#define TALVO_OPEN_RUNTIME_FUNCTIONS(LIST, what, soname, table, error)                                                 \
    [&](auto* runtimeTable) {                                                                                          \
        static constexpr const char* runtimeNames[] = {LIST(TALVO_RUNTIME_FUNCTION_NAME)};                             \
        void* runtimeFound[std::size(runtimeNames)];                                                                   \
        if (!::talvo::openRuntimeLibrary(what, soname, runtimeNames, runtimeFound, error))                             \
            return false;                                                                                              \
        std::size_t runtimeNext = 0;                                                                                   \
        LIST(TALVO_RUNTIME_FUNCTION_TAKE)                                                                              \
        return true;                                                                                                   \
    }(table)
