/*
 * Gives each test a fresh temporary folder, with paths built by file(name), that is removed along
 * with the object.
 */
#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A throw-away program directory for one test.
class TempHome {
public:
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    bool write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};
