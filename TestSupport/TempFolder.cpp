/*
 * Reads and writes whole files by a path relative to the test's folder.
 */
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace talvo::testing {

void TempFolderTest::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray TempFolderTest::readFile(const QString& relative) const
{
    QFile file(path(relative));
    // A missing file reads as empty too.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace talvo::testing
