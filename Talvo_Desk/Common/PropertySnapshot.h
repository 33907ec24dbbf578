#pragma once

// What an object's properties read now, kept to tell whether one of them
// reads differently than at the last look. A view model that derives every
// value again whenever any of its inputs moves signals its view only when
// something the view shows changed, not on every input. Main thread only.

#include <QVariantList>

class QObject;

namespace talvo::desk {

class PropertySnapshot {
public:
    // Reads the properties that `object`'s `changed()` signal announces; true
    // when one of them differs from the last reading, and on the first one.
    bool update(const QObject& object);

private:
    QVariantList values_;
    bool taken_ = false;
};

} // namespace talvo::desk
