pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import DesignKit
import TalvoDesk

// The meetings of other accounts on this computer: a card for each account
// of the same person (same verified e-mail) that can be read and taken over,
// and one card that counts the meetings of everyone else, which stay closed.
// An account's meetings and one meeting read only open as pages of the
// sheet's own stack, which follows the model's path.
DSSheet {
    id: root

    required property OtherAccountsModel accounts
    required property LibrarySheetsModel sheets

    width: 660
    height: 540
    title: qsTrId("mac.library.otherAccounts.title")
    subtitle: qsTrId("mac.library.otherAccounts.privateBody")

    function follow() {
        if (root.sheets.otherAccountsShown)
            root.open();
        else
            root.close();
    }

    // The stack shows the root page and one page per route of the path.
    function syncPath() {
        const path = root.accounts.path;
        while (stack.depth - 1 > path.length)
            stack.pop(T.StackView.Immediate);
        for (let i = stack.depth - 1; i < path.length; ++i) {
            const route = path[i];
            if (route.startsWith("account:"))
                stack.push(accountPage, {subject: route.substring(8)}, T.StackView.Immediate);
            else
                stack.push(meetingPage, {meetingID: route.substring(8)}, T.StackView.Immediate);
        }
    }

    Component.onCompleted: root.follow()
    onClosed: root.sheets.otherAccountsShown = false

    Connections {
        target: root.sheets

        function onOtherAccountsShownChanged() {
            root.follow();
        }
    }
    Connections {
        target: root.accounts

        function onPathChanged() {
            root.syncPath();
        }
    }

    T.StackView {
        id: stack

        objectName: "otherAccounts.stack"
        anchors.fill: parent
        initialItem: rootPage
    }

    Component {
        id: rootPage

        Item {
            EmptyHint {
                objectName: "otherAccounts.none"
                visible: !root.accounts.hasForeignAccounts
                anchors.centerIn: parent
                width: parent.width - 2 * Spacing.md
                icon: "person.2"
                text: qsTrId("mac.library.otherAccounts.none")
            }

            Flickable {
                anchors.fill: parent
                visible: root.accounts.hasForeignAccounts
                contentHeight: cards.implicitHeight + 2 * Spacing.md
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                Column {
                    id: cards

                    x: Spacing.md
                    y: Spacing.md
                    width: parent.width - 2 * Spacing.md
                    spacing: Spacing.xs

                    Repeater {
                        model: root.accounts.accounts

                        Rectangle {
                            id: card

                            required property var modelData
                            required property int index

                            objectName: "otherAccounts.card." + card.index
                            width: cards.width
                            height: Math.max(cardTexts.implicitHeight, ButtonHeight.compact) + 2 * Spacing.sm
                            radius: CornerRadius.md
                            color: ViewAppearance.palette.color(AppPalette.cardFill)

                            Column {
                                id: cardTexts

                                x: Spacing.sm
                                y: Spacing.sm
                                width: card.width - 2 * Spacing.sm - cardButtons.width - Spacing.xs
                                spacing: 3

                                DSText {
                                    objectName: card.objectName + ".label"
                                    width: parent.width
                                    text: card.modelData.label
                                    elide: Text.ElideMiddle
                                    font: DS.fonts.calloutStrong
                                }
                                DSText {
                                    objectName: card.objectName + ".count"
                                    text: card.modelData.countText
                                    color: ViewAppearance.palette.color(AppPalette.secondary)
                                }
                                Row {
                                    width: parent.width
                                    spacing: Spacing.xxs

                                    Symbol {
                                        symbol: "person.crop.circle.badge.checkmark"
                                        size: SymbolSize.sm
                                        color: ViewAppearance.palette.color(AppPalette.accentInk)
                                        Accessible.ignored: true
                                    }
                                    DSText {
                                        width: parent.width - SymbolSize.sm - Spacing.xxs
                                        text: qsTrId("mac.library.otherAccounts.sameEmail")
                                        wrapMode: Text.Wrap
                                        color: ViewAppearance.palette.color(AppPalette.accentInk)
                                    }
                                }
                            }
                            Row {
                                id: cardButtons

                                anchors.right: parent.right
                                anchors.rightMargin: Spacing.sm
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Spacing.xs

                                DSButton {
                                    objectName: card.objectName + ".show"
                                    kind: DS.Secondary
                                    text: qsTrId("mac.library.otherAccounts.show")
                                    onClicked: root.accounts.showAccount(card.modelData.subject)
                                }
                                DSButton {
                                    objectName: card.objectName + ".takeOver"
                                    kind: DS.Primary
                                    text: qsTrId("mac.library.otherAccounts.takeOver")
                                    onClicked: root.accounts.requestTakeOver(card.modelData.subject)
                                }
                            }
                        }
                    }

                    Rectangle {
                        objectName: "otherAccounts.private"
                        visible: root.accounts.privateMeetingCount >= 1
                        width: cards.width
                        height: privateRow.implicitHeight + 2 * Spacing.sm
                        radius: CornerRadius.md
                        color: ViewAppearance.palette.color(AppPalette.cardFill)

                        Row {
                            id: privateRow

                            x: Spacing.sm
                            y: Spacing.sm
                            width: parent.width - 2 * Spacing.sm
                            spacing: Spacing.inlineGap

                            Symbol {
                                symbol: "lock"
                                size: SymbolSize.md
                                color: ViewAppearance.palette.color(AppPalette.secondary)
                                Accessible.ignored: true
                            }
                            DSText {
                                objectName: "otherAccounts.private.text"
                                width: parent.width - SymbolSize.md - Spacing.inlineGap
                                text: root.accounts.privateText
                                wrapMode: Text.Wrap
                                font: DS.fonts.callout
                                color: ViewAppearance.palette.color(AppPalette.secondary)
                            }
                        }
                    }
                }
            }
        }
    }

    // The header of a page: back to the page before, and its title.
    component PageHeader: Item {
        id: pageHeader

        property string title

        width: parent ? parent.width : 0
        height: 44

        PressableButton {
            id: back

            objectName: "otherAccounts.back"
            x: Spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: qsTrId("mac.common.back")
            onClicked: root.accounts.goBack()

            DSText {
                text: "\u2039 " + qsTrId("mac.common.back")
                font: DS.fonts.bodyStrong
                color: ViewAppearance.palette.color(AppPalette.accentInk)
            }
        }
        DSText {
            objectName: "otherAccounts.pageTitle"
            anchors.left: back.right
            anchors.leftMargin: Spacing.sm
            anchors.right: parent.right
            anchors.rightMargin: Spacing.md
            anchors.verticalCenter: parent.verticalCenter
            text: pageHeader.title
            elide: Text.ElideRight
            font: DS.fonts.calloutStrong
        }
    }

    Component {
        id: accountPage

        Item {
            id: page

            required property string subject
            readonly property var content: root.accounts.revision >= 0 ? root.accounts.accountPage(page.subject)
                                                                        : ({})

            objectName: "otherAccounts.accountPage"

            PageHeader {
                id: accountHeader

                title: page.content.readable ? page.content.title : ""
            }
            EmptyHint {
                objectName: "otherAccounts.accountPage.hint"
                visible: !page.content.readable
                anchors.centerIn: parent
                width: parent.width - 2 * Spacing.md
                icon: page.content.readable ? "" : page.content.icon
                text: page.content.readable ? "" : page.content.hint
            }
            ListView {
                objectName: "otherAccounts.accountPage.list"
                anchors.top: accountHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                visible: page.content.readable === true
                model: page.content.readable ? page.content.meetings : []
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                delegate: PressableButton {
                    id: meetingButton

                    required property var modelData
                    required property int index

                    objectName: "otherAccounts.meeting." + meetingButton.index
                    x: Spacing.md
                    width: page.width - 2 * Spacing.md
                    height: Math.max(ButtonHeight.field, meetingTexts.implicitHeight + 2 * Spacing.inlineGap)
                    onClicked: root.accounts.showMeeting(meetingButton.modelData.id)

                    Column {
                        id: meetingTexts

                        y: 6
                        width: parent.width
                        spacing: Spacing.tightGap

                        DSText {
                            width: parent.width
                            text: meetingButton.modelData.title
                            elide: Text.ElideRight
                            font: Qt.font({
                                family: DS.fonts.callout.family,
                                pixelSize: DS.fonts.callout.pixelSize,
                                weight: Font.Medium
                            })
                        }
                        DSText {
                            width: parent.width
                            text: meetingButton.modelData.detail
                            elide: Text.ElideRight
                            color: ViewAppearance.palette.color(AppPalette.secondary)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: meetingPage

        Item {
            id: readerPage

            required property string meetingID
            readonly property var content: root.accounts.revision >= 0 ? root.accounts.meetingPage(readerPage.meetingID)
                                                                        : ({})

            objectName: "otherAccounts.meetingPage"

            PageHeader {
                id: readerHeader

                title: readerPage.content.readable ? readerPage.content.navigationTitle : ""
            }
            EmptyHint {
                objectName: "otherAccounts.meetingPage.hint"
                visible: !readerPage.content.readable
                anchors.centerIn: parent
                width: parent.width - 2 * Spacing.md
                icon: readerPage.content.readable ? "" : readerPage.content.icon
                text: readerPage.content.readable ? "" : readerPage.content.hint
            }
            ForeignMeetingReader {
                objectName: "otherAccounts.reader"
                anchors.top: readerHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                visible: readerPage.content.readable === true
                page: readerPage.content
            }
        }
    }

    DSAlert {
        id: takeOver

        objectName: "otherAccounts.takeOverAlert"
        title: root.accounts.takeOverTitle
        message: qsTrId("mac.library.otherAccounts.takeOver.message")
        onClosed: root.accounts.cancelTakeOver()

        Connections {
            target: root.accounts

            function onTakeOverChanged() {
                if (root.accounts.hasTakeOverCandidate)
                    takeOver.open();
                else
                    takeOver.close();
            }
        }

        DSButton {
            objectName: "otherAccounts.takeOverAlert.confirm"
            kind: DS.Primary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.library.otherAccounts.takeOver.confirm")
            onClicked: root.accounts.confirmTakeOver()
        }
        DSButton {
            objectName: "otherAccounts.takeOverAlert.cancel"
            kind: DS.Secondary
            minimumHeight: ButtonHeight.regular
            text: qsTrId("mac.common.cancel")
            onClicked: root.accounts.cancelTakeOver()
        }
    }

    TrashNoticeAlert {
        objectName: "otherAccounts.notice"
        dialogs: root.accounts.dialogs
    }
}
