import QtQuick
import DesignKit
import TalvoDesk

// The note template for the meeting: a caption and a drop-down of "none"
// and the templates in their order; the view model decides whether it
// binds to the next meeting or to the running one.
Column {
    id: root

    required property MenuBarTemplatesModel model

    spacing: Spacing.xs

    Eyebrow {
        text: qsTrId("mac.template.picker")
        tint: AppPalette.secondary
    }

    DSButton {
        id: picker

        objectName: root.objectName + ".button"
        width: root.width
        kind: DS.Secondary
        minimumHeight: ButtonHeight.regular
        text: root.model.selectedTemplateName + "  \u25BE"
        Accessible.name: qsTrId("mac.template.picker")
        Accessible.description: root.model.templateHelp
        onClicked: menu.open()

        HoverHandler {
            id: pickerHover
        }
        DSToolTip {
            text: root.model.templateHelp
            hovering: pickerHover.hovered
        }

        DSMenu {
            id: menu

            objectName: root.objectName + ".menu"
            minimumWidth: picker.width
            entries: {
                const list = [{
                        "id": "",
                        "text": qsTrId("mac.template.none"),
                        "checked": root.model.selectedTemplateKey.length === 0
                    }];
                for (const option of root.model.templateOptions)
                    list.push({
                        "id": option.key,
                        "text": option.name,
                        "checked": option.key === root.model.selectedTemplateKey
                    });
                return list;
            }
            onTriggered: entryId => root.model.chooseTemplate(entryId)
        }
    }
}
