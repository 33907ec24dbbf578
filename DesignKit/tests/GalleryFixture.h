#pragma once

// The view model the gallery of components is loaded with: the appearance
// it is drawn in and the values its components show.

#include "DesignKit/Appearance.h"

#include <QObject>
#include <QString>

class GalleryFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(talvo::designkit::Appearance::Scheme scheme MEMBER scheme NOTIFY changed)
    Q_PROPERTY(bool reduceMotion MEMBER reduceMotion NOTIFY changed)
    Q_PROPERTY(bool reduceTransparency MEMBER reduceTransparency NOTIFY changed)
    Q_PROPERTY(QString kpiValue MEMBER kpiValue NOTIFY changed)
    Q_PROPERTY(bool shimmering MEMBER shimmering NOTIFY changed)
    Q_PROPERTY(QString calloutText MEMBER calloutText NOTIFY changed)
public:
    talvo::designkit::Appearance::Scheme scheme = talvo::designkit::Appearance::Scheme::Light;
    bool reduceMotion = false;
    bool reduceTransparency = false;
    QString kpiValue = QStringLiteral("9");
    bool shimmering = true;
    QString calloutText = QStringLiteral("La trascrizione è pronta.");

    void update() { emit changed(); }

signals:
    void changed();
};
