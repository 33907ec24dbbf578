#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talvo::testing {

// A fresh private folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tempDir_.isValid()) << "cartella temporanea non creata"; }

    QString folder() const { return tempDir_.path(); }
    QString path(const QString& relative) const { return tempDir_.filePath(relative); }

    // Writes bytes to a file under the folder, creating intermediate folders.
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relative) const;

private:
    QTemporaryDir tempDir_;
};

} // namespace talvo::testing
