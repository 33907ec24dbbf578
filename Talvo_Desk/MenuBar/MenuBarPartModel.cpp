/*
 * Compares what a part shows with its last snapshot on each refresh, and signals only when the two
 * differ.
 */
#include "Talvo_Desk/MenuBar/MenuBarPartModel.h"

namespace talvo::desk {

MenuBarPartModel::MenuBarPartModel(MenuBarEnvironment& environment, QObject* parent)
    : QObject(parent), environment_(environment)
{
}

MenuBarPartModel::~MenuBarPartModel() = default;

void MenuBarPartModel::refresh()
{
    if (shown_.update(*this))
        Q_EMIT changed();
}

} // namespace talvo::desk

#include "moc_MenuBarPartModel.cpp"
