pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The tray window's content, 360 wide and as high as its sections: the
// configuration error and the save before quit, then one of waiting,
// sign-in, recording and idle, the note of an installation that cannot sign
// in, the release banner, a divider and the footer. Every condition and
// text comes from the view model.
Item {
    id: root

    required property MenuBarViewModel model

    readonly property color secondaryInk: ViewAppearance.palette.color(AppPalette.secondary)

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 2 * Spacing.md

    Column {
        id: column

        x: Spacing.md
        y: Spacing.md
        width: root.width - 2 * Spacing.md
        spacing: Spacing.md
        // A section that turns up (waiting giving way to sign-in, idle to
        // recording) fades and grows in while the one it replaces fades and
        // shrinks out, and the sections below glide to their places on the
        // spring; with reduced motion they just change.
        add: ViewAppearance.reduceMotion ? null : sectionAppears
        move: ViewAppearance.reduceMotion ? null : sectionsMove

        AppearTransition {
            id: sectionAppears
            motion: DS.motion.spring
        }
        SettleTransition {
            id: sectionsMove
            motion: DS.motion.spring
        }

        Callout {
            objectName: "menubar.configError"
            width: column.width
            visible: root.model.configurationErrorText.length > 0
            tone: DS.Error
            text: root.model.configurationErrorText
        }

        Row {
            objectName: "menubar.saving"
            visible: root.model.isSavingBeforeQuit
            spacing: Spacing.xs
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTrId("mac.quit.saving")

            MenuBarBusyDots {
                anchors.verticalCenter: parent.verticalCenter
            }
            DSText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("mac.quit.saving")
                font: DS.fonts.callout
            }
        }

        MenuBarSection {
            objectName: "menubar.waiting"
            shows: root.model.stateSection === "waiting"
            width: column.width
            Accessible.role: Accessible.Indicator
            Accessible.name: qsTrId("mac.library.loading")

            Item {
                width: column.width
                height: 24

                MenuBarBusyDots {
                    anchors.centerIn: parent
                }
            }
        }

        MenuBarSection {
            objectName: "menubar.signIn"
            shows: root.model.stateSection === "signIn"
            width: column.width

            MenuBarSignIn {
                width: column.width
                model: root.model.signIn
            }
        }

        MenuBarSection {
            objectName: "menubar.recording"
            shows: root.model.stateSection === "recording"
            width: column.width

            MenuBarRecording {
                width: column.width
                model: root.model.recording
                templates: root.model.templates
            }
        }

        MenuBarSection {
            objectName: "menubar.idle"
            shows: root.model.stateSection === "idle"
            width: column.width

            MenuBarIdle {
                width: column.width
                start: root.model.start
                unsaved: root.model.unsaved
                templates: root.model.templates
                recents: root.model.recents
            }
        }

        // Below the start controls or the running recording, which keep their place.
        Callout {
            objectName: "menubar.signInUnavailable"
            width: column.width
            visible: root.model.signInUnavailableText.length > 0
            tone: DS.Info
            text: root.model.signInUnavailableText
        }

        CardSurface {
            objectName: "menubar.update"
            visible: root.model.update.showsUpdate
            width: column.width
            height: update.implicitHeight + 2 * Spacing.sm
            cornerRadius: CornerRadius.md
            tint: AppPalette.accent

            Row {
                id: update

                x: Spacing.sm
                y: Spacing.sm
                width: parent.width - 2 * Spacing.sm
                spacing: Spacing.xs

                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "arrow.down.circle.fill"
                    size: SymbolSize.xxl
                    color: ViewAppearance.palette.color(AppPalette.accent)
                    Accessible.ignored: true
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: update.width - SymbolSize.xxl - update.spacing
                           - (link.visible ? link.width + 2 * update.spacing : 0)
                    spacing: Spacing.xxs

                    DSText {
                        objectName: "menubar.update.title"
                        width: parent.width
                        text: root.model.update.updateTitle
                        font: DS.fonts.bodyStrong
                        wrapMode: Text.Wrap
                    }
                    DSText {
                        objectName: "menubar.update.notes"
                        visible: root.model.update.updateNotes.length > 0
                        width: parent.width
                        text: root.model.update.updateNotes
                        font: DS.fonts.caption
                        color: root.secondaryInk
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                T.AbstractButton {
                    id: link

                    objectName: "menubar.update.link"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.model.update.showsUpdateLink
                    implicitWidth: linkText.implicitWidth
                    implicitHeight: Math.max(ButtonHeight.compact, linkText.implicitHeight)
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Link
                    Accessible.name: linkText.text
                    onClicked: root.model.update.openUpdateLink()

                    DSText {
                        id: linkText

                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("mac.update.download")
                        color: ViewAppearance.palette.color(AppPalette.accentInk)
                        font.pixelSize: DS.fonts.body.pixelSize
                        font.underline: link.hovered
                    }
                    FocusRing {
                        control: link
                        shown: link.visualFocus
                        controlRadius: 4
                    }
                }
            }
        }

        Rectangle {
            width: column.width
            height: 1
            color: ViewAppearance.palette.color(AppPalette.divider)
        }

        MenuBarFooter {
            width: column.width
            model: root.model.account
        }
    }
}
