import QtQuick
import QtQuick.Layouts
import DesignKit

// Every component of the design system, as a person would want to look at
// them side by side, in the appearance the fixture asks for.
Rectangle {
    id: root

    required property var fixture

    width: 960
    height: 1040
    color: ViewAppearance.palette.color(AppPalette.windowBackground)
    ViewAppearance.scheme: root.fixture.scheme
    ViewAppearance.reduceMotion: root.fixture.reduceMotion
    ViewAppearance.reduceTransparency: root.fixture.reduceTransparency

    Row {
        x: Spacing.lg
        y: Spacing.lg
        spacing: Spacing.lg

        ColumnLayout {
            width: 440
            spacing: Spacing.sm

            Callout {
                objectName: "callout.info"
                Layout.fillWidth: true
                text: root.fixture.calloutText
                tone: DS.Info
            }
            Callout {
                objectName: "callout.warning"
                Layout.fillWidth: true
                text: "Il microfono non riceve audio da 20 secondi."
                tone: DS.Warning
            }
            Callout {
                objectName: "callout.error"
                Layout.fillWidth: true
                text: "Registrazione interrotta: disco pieno."
                tone: DS.Error
            }
            Row {
                spacing: Spacing.xs
                StatusCapsule {
                    objectName: "capsule.accent"
                    text: "In corso"
                    icon: "record.circle"
                    tint: AppPalette.accent
                }
                StatusCapsule {
                    objectName: "capsule.green"
                    text: "Inviato"
                    icon: "checkmark.circle.fill"
                    tint: AppPalette.systemGreen
                }
                StatusCapsule {
                    objectName: "capsule.plain"
                    text: "Bozza"
                    tint: AppPalette.plain("#7a5cff")
                }
                RecordingDot {
                    objectName: "recordingDot"
                    anchors.verticalCenter: parent.verticalCenter
                }
                KeyboardHint {
                    objectName: "keyboardHint"
                    anchors.verticalCenter: parent.verticalCenter
                    keys: "⌃⌥R"
                }
            }
            Row {
                spacing: Spacing.xs
                DSButton {
                    objectName: "button.primary"
                    text: "Invia al CRM"
                    kind: DS.Primary
                }
                DSButton {
                    objectName: "button.primary.disabled"
                    text: "Invia al CRM"
                    kind: DS.Primary
                    enabled: false
                }
                DSButton {
                    objectName: "button.secondary"
                    text: "Annulla"
                    kind: DS.Secondary
                }
                DSButton {
                    objectName: "button.destructive"
                    text: "Elimina"
                    kind: DS.Destructive
                    minimumHeight: ButtonHeight.large
                }
            }
            EmptyHint {
                objectName: "emptyHint"
                Layout.fillWidth: true
                icon: "doc.text"
                text: "Nessuna riunione registrata finora."
            }
            TextSkeleton {
                objectName: "skeleton"
                Layout.fillWidth: true
                lines: 3
                shimmering: root.fixture.shimmering
            }
            RailCard {
                objectName: "railCard"
                Layout.fillWidth: true
                title: "Prossimi passi"
                icon: "star.fill"
                tint: AppPalette.amber

                Column {
                    spacing: Spacing.xxs
                    BulletLabel {
                        objectName: "bullet"
                        width: parent.width
                        text: "Mandare l'offerta entro venerdì"
                    }
                    BulletLabel {
                        width: parent.width
                        text: "Fissare la demo con il reparto acquisti"
                    }
                }
            }
            Hoverable {
                objectName: "hoverable"
                Layout.fillWidth: true
                cornerRadius: CornerRadius.sm
                tint: AppPalette.accent

                DSText {
                    leftPadding: Spacing.sm
                    topPadding: Spacing.xs
                    bottomPadding: Spacing.xs
                    text: "Riunione con Rossi S.p.A."
                }
            }
            PressableButton {
                objectName: "pressable"

                DSText {
                    text: "Apri la libreria"
                    color: ViewAppearance.palette.color(AppPalette.accentInk)
                }
            }
        }

        ColumnLayout {
            width: 440
            spacing: Spacing.sm

            HeroSurface {
                objectName: "hero"
                Layout.fillWidth: true
                cornerRadius: CornerRadius.lg
                padding: Spacing.md

                Column {
                    spacing: Spacing.xs
                    DSText {
                        objectName: "hero.title"
                        text: "Registrazione in corso"
                        font: DS.fonts.title
                    }
                    Row {
                        spacing: Spacing.xs
                        HeroCapsule {
                            objectName: "heroCapsule.prominent"
                            text: "12:04"
                            icon: "mic.fill"
                            prominent: true
                        }
                        HeroCapsule {
                            objectName: "heroCapsule.plain"
                            text: "Rossi S.p.A."
                        }
                    }
                    Row {
                        spacing: Spacing.xs
                        DSButton {
                            objectName: "button.onRecording"
                            text: "Ferma"
                            kind: DS.OnRecording
                            minimumHeight: ButtonHeight.large
                        }
                        DSButton {
                            objectName: "button.onRecordingSecondary"
                            text: "Nota"
                            kind: DS.OnRecordingSecondary
                            minimumHeight: ButtonHeight.large
                        }
                    }
                }
            }
            Row {
                spacing: Spacing.xs
                KpiPill {
                    objectName: "kpi"
                    label: "Riunioni"
                    value: root.fixture.kpiValue
                    tint: AppPalette.accent
                }
                KpiPill {
                    objectName: "kpi.amount"
                    label: "Pipeline"
                    value: "€ 48.500"
                    tint: AppPalette.systemGreen
                }
            }
            Eyebrow {
                objectName: "eyebrow"
                text: "attenzione"
                tint: AppPalette.warning
            }
            VeiledSection {
                objectName: "veiled"
                Layout.fillWidth: true
                title: "Domande aperte"
                tint: AppPalette.systemPurple

                DSText {
                    text: "Budget confermato per il secondo trimestre?"
                    wrapMode: Text.Wrap
                }
            }
            Row {
                spacing: Spacing.xs
                CardSurface {
                    objectName: "card.plain"
                    width: 140
                    height: 64
                    cornerRadius: CornerRadius.md
                    padding: Spacing.sm

                    DSText {
                        text: "Carta neutra"
                    }
                }
                CardSurface {
                    objectName: "card.tinted"
                    width: 140
                    height: 64
                    cornerRadius: CornerRadius.md
                    padding: Spacing.sm
                    tint: AppPalette.accent

                    DSText {
                        text: "Carta tinta"
                    }
                }
            }
            SectionCard {
                objectName: "sectionCard"
                Layout.fillWidth: true
                padding: Spacing.sm

                DSText {
                    text: "Sezione: dati del contatto"
                }
            }
            Grid {
                columns: 2
                spacing: Spacing.xs

                Repeater {
                    model: [
                        {"name": "panel.full", "level": DS.Full, "opaque": false},
                        {"name": "panel.glass", "level": DS.Glass, "opaque": false},
                        {"name": "panel.clear", "level": DS.Clear, "opaque": false},
                        {"name": "panel.opaque", "level": DS.Clear, "opaque": true}
                    ]

                    PanelGlass {
                        required property var modelData
                        objectName: modelData.name
                        width: 210
                        height: 90
                        level: modelData.level
                        opaque: modelData.opaque
                        cornerRadius: CornerRadius.md
                        padding: Spacing.sm

                        DSText {
                            text: modelData.name
                        }
                    }
                }
            }
        }
    }
}
