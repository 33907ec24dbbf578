/*
 * Emits the change signal only when the snapshot's update() returns true; takeFirstLook() ignores
 * that result.
 */
#include "Talvo_Desk/Common/ViewPartModel.h"

namespace talvo::desk {

ViewPartModel::ViewPartModel(QObject* parent) : QObject(parent) {}

ViewPartModel::~ViewPartModel() = default;

void ViewPartModel::refresh()
{
    if (shown_.update(*this))
        Q_EMIT changed();
}

} // namespace talvo::desk

#include "moc_ViewPartModel.cpp"
