#pragma once

// A test whose XDG data home is a fresh private folder, so that the app
// group's container and defaults are real files that vanish afterwards.

#include "TestSupport/TempFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace talvo::sharedkit::testing {

class DataHomeTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        hadPrevious_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        previous_ = qgetenv("XDG_DATA_HOME");
        ASSERT_TRUE(QDir().mkpath(dataHome()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    }
    void TearDown() override
    {
        if (hadPrevious_)
            qputenv("XDG_DATA_HOME", previous_);
        else
            qunsetenv("XDG_DATA_HOME");
        TempFolderTest::TearDown();
    }

    QString dataHome() const { return path(QStringLiteral("data")); }
    QString container() const { return path(QStringLiteral("data/group.it.ostrel.quenta.shared")); }

    // Points the data home at a regular file, where no container can be made.
    void makeContainerImpossible()
    {
        writeFile(QStringLiteral("not-a-folder"), "x");
        qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("not-a-folder"))));
    }

private:
    bool hadPrevious_ = false;
    QByteArray previous_;
};

} // namespace talvo::sharedkit::testing
