import QtQuick
import DesignKit
import TalvoDesk

// The speech model where a view meets it: what holds (a detail line), the
// actions that help (install it with its size, use a folder, install an
// archive from a file), the download's or the unpacking's bar with its bytes
// and a cancel while it runs, why the last attempt failed, and the note once
// the model is in; with the model in, a warning when it does not look like
// the locale's language and, where it is managed (`manages`), its files and
// the ways to change, replace or forget it (the app's own copy removed only
// once the user confirms it). `hero`: white text, for the onboarding's
// coloured pages. It takes the width it is given; texts wrap. Reads the
// catalogue when it first shows. Without a model (a window that offers none)
// it shows nothing.
Column {
    id: root

    property SpeechModelOfferModel model: null
    property bool hero: false
    // The detail line; a view that says what holds in words of its own leaves it out.
    property bool showsDetail: true
    // Where the model is managed: with the model in, the three files it is
    // read from and the ways to change or forget it (elsewhere only a model
    // that cannot be used offers to be forgotten).
    property bool manages: false

    readonly property color inkColor: ViewAppearance.palette.color(root.hero ? AppPalette.nightInk : AppPalette.primary)
    readonly property color secondaryColor: root.hero ? ViewAppearance.palette.color(AppPalette.nightInkSubtitle)
                                                        : ViewAppearance.palette.color(AppPalette.secondary)

    readonly property bool offering: root.model !== null
    readonly property bool busy: root.offering && root.model.busy

    spacing: Spacing.xs
    visible: root.offering
    Component.onCompleted: {
        if (root.offering)
            root.model.appeared();
    }

    DSText {
        objectName: root.objectName + ".detail"
        width: root.width
        visible: root.showsDetail && text.length > 0
        text: root.offering ? root.model.detailText : ""
        wrapMode: Text.Wrap
        font: DS.fonts.body
        color: root.secondaryColor
    }

    // The download, or the step that runs.
    Column {
        objectName: root.objectName + ".progress"
        width: root.width
        visible: root.busy
        spacing: Spacing.xxs
        Accessible.role: Accessible.ProgressBar
        Accessible.name: root.offering ? root.model.progressText : ""

        Item {
            width: parent.width
            height: Math.max(progressLabel.implicitHeight, cancelButton.visible ? cancelButton.implicitHeight : 0)

            DSText {
                id: progressLabel

                objectName: root.objectName + ".progressText"
                anchors.left: parent.left
                anchors.right: cancelButton.visible ? cancelButton.left : parent.right
                anchors.rightMargin: Spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                text: root.offering ? root.model.progressText : ""
                wrapMode: Text.Wrap
                font: DS.fonts.body
                color: root.inkColor
            }
            DSButton {
                id: cancelButton

                objectName: root.objectName + ".cancel"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.offering && root.model.canCancel
                kind: DS.Secondary
                text: qsTrId("mac.speechModel.cancel")
                onClicked: root.model.cancel()
            }
        }
        // The bar: measured while the bytes arrive, a full faint track for the steps after.
        Rectangle {
            objectName: root.objectName + ".bar"
            width: parent.width
            height: 6
            radius: 3
            color: root.hero ? ViewAppearance.palette.color(AppPalette.nightTrack)
                               : ViewAppearance.palette.color(AppPalette.hairline)
            Accessible.ignored: true

            Rectangle {
                objectName: root.objectName + ".barFill"
                width: root.busy && root.model.progress >= 0 ? Math.max(parent.height, parent.width * root.model.progress)
                                                          : parent.width
                height: parent.height
                radius: parent.radius
                opacity: root.busy && root.model.progress >= 0 ? 1 : 0.35
                color: ViewAppearance.palette.color(root.hero ? AppPalette.nightInk : AppPalette.accent)
            }
        }
    }

    DSText {
        objectName: root.objectName + ".files"
        width: root.width
        visible: root.manages && text.length > 0
        text: root.offering ? root.model.filesText : ""
        wrapMode: Text.WrapAnywhere
        font: DS.fonts.caption
        color: root.secondaryColor
    }
    DSText {
        objectName: root.objectName + ".warning"
        width: root.width
        visible: text.length > 0
        text: root.offering ? root.model.warningText : ""
        wrapMode: Text.Wrap
        font: DS.fonts.body
        color: ViewAppearance.palette.color(root.hero ? AppPalette.nightInk : AppPalette.warningInk)
    }

    Flow {
        id: actions

        readonly property bool offersFolder: root.offering && root.model.canChooseFolder && !root.model.installed
        readonly property bool offersFile: root.offering && root.model.canInstallFromFile
                                           && (root.manages || !root.model.installed)
        readonly property bool offersChange: root.offering && root.model.canChangeFolder && root.manages
        readonly property bool offersForget: root.offering && root.model.canForget
                                             && (root.manages || !root.model.installed)

        objectName: root.objectName + ".actions"
        width: root.width
        visible: root.offering && (root.model.canInstall || actions.offersFolder || actions.offersFile
                                   || actions.offersChange || actions.offersForget)
        spacing: Spacing.xs

        DSButton {
            objectName: root.objectName + ".install"
            visible: root.offering && root.model.canInstall
            kind: DS.Primary
            text: root.offering ? root.model.installText : ""
            onClicked: root.model.install()
        }
        DSButton {
            objectName: root.objectName + ".chooseFolder"
            visible: actions.offersFolder
            kind: DS.Secondary
            text: qsTrId("mac.speechModel.chooseFolder")
            onClicked: root.model.chooseFolder()
        }
        DSButton {
            objectName: root.objectName + ".installFromFile"
            visible: actions.offersFile
            kind: DS.Secondary
            text: root.offering ? root.model.installFromFileText : ""
            onClicked: root.model.installFromFile()
        }
        DSButton {
            objectName: root.objectName + ".changeFolder"
            visible: actions.offersChange
            kind: DS.Secondary
            text: qsTrId("mac.speechModel.changeFolder")
            onClicked: root.model.chooseFolder()
        }
        DSButton {
            objectName: root.objectName + ".forget"
            visible: actions.offersForget
            kind: DS.Secondary
            text: root.offering ? root.model.forgetText : ""
            onClicked: {
                root.model.forget();
                // Asked here, where the user acted: other views of the same model ask nothing.
                if (root.model.confirmingForget)
                    forgetAlert.open();
            }
        }
    }
    DSAlert {
        id: forgetAlert

        objectName: root.objectName + ".forgetConfirm"
        title: root.offering ? root.model.forgetConfirmationTitle : ""
        message: root.offering ? root.model.forgetConfirmationMessage : ""
        onClosed: {
            if (root.offering)
                root.model.cancelForget();
        }

        DSButton {
            objectName: root.objectName + ".forgetConfirm.remove"
            kind: DS.Destructive
            minimumHeight: ButtonHeight.regular
            text: root.offering ? root.model.forgetConfirmationButton : ""
            onClicked: {
                root.model.confirmForget();
                forgetAlert.close();
            }
        }
        DSButton {
            objectName: root.objectName + ".forgetConfirm.cancel"
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.common.cancel")
            onClicked: forgetAlert.close()
        }
    }

    DSText {
        objectName: root.objectName + ".failure"
        width: root.width
        visible: text.length > 0
        text: root.offering ? root.model.failureText : ""
        wrapMode: Text.Wrap
        font: DS.fonts.body
        color: ViewAppearance.palette.color(root.hero ? AppPalette.nightInk : AppPalette.dangerInk)
    }
    DSText {
        objectName: root.objectName + ".note"
        width: root.width
        visible: text.length > 0
        text: root.offering ? root.model.noteText : ""
        wrapMode: Text.Wrap
        font: DS.fonts.body
        color: ViewAppearance.palette.color(root.hero ? AppPalette.nightInk : AppPalette.successInk)
    }
}
