/*
 * Finds the properties through the meta-object and compares their values, in declaration order,
 * with those kept from the previous call.
 */
#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QMetaProperty>
#include <QObject>

namespace talvo::desk {

bool PropertySnapshot::update(const QObject& object)
{
    const QMetaObject* meta = object.metaObject();
    const int changed = meta->indexOfSignal("changed()");
    Q_ASSERT(changed >= 0);
    QVariantList values;
    // propertyOffset() skips inherited properties: only those the object's most derived class
    // declares are read.
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        if (property.notifySignalIndex() == changed)
            values.append(property.read(&object));
    }
    const bool differs = !taken_ || values != values_;
    values_ = std::move(values);
    taken_ = true;
    return differs;
}

} // namespace talvo::desk
