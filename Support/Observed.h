#pragma once

// A field whose change an object announces: the new value is always kept, and
// `changed` is emitted only when it differs from the old one, so that a view
// bound to the field reads again only what moved.

#include <QObject>

#include <utility>

namespace talvo {

// Keeps `value` in `field` even when it compares equal: a later read sees the
// value handed in, not one merely equal to it.
template <class Object, class T>
void setObserved(Object& object, T& field, T value, void (Object::*changed)())
{
    const bool differs = !(field == value);
    field = std::move(value);
    if (differs)
        Q_EMIT(object.*changed)();
}

} // namespace talvo
