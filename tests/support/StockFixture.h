#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <ostream>

// tests/stock/data, put where a process looks for label products until the end of the
// scope: XDG_DATA_DIRS names its share folder (the library: libglabels-3.0/templates), and
// XDG_CONFIG_HOME a fresh folder whose vennory/templates holds the operator's own products
// of data/own.
class FixtureStockEnvironment {
public:
    FixtureStockEnvironment() : savedDataDirs_(qgetenv("XDG_DATA_DIRS")), savedConfigHome_(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir(config_.path()).mkpath(QStringLiteral("vennory/templates"));
        for (const QString& name : QDir(OwnSource()).entryList(QDir::Files))
            QFile::copy(QDir(OwnSource()).filePath(name), QDir(ownFolder()).filePath(name));
        qputenv("XDG_DATA_DIRS", DataFolder().toUtf8() + "/share");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    ~FixtureStockEnvironment()
    {
        Restore("XDG_DATA_DIRS", savedDataDirs_);
        Restore("XDG_CONFIG_HOME", savedConfigHome_);
    }
    FixtureStockEnvironment(const FixtureStockEnvironment&) = delete;
    FixtureStockEnvironment& operator=(const FixtureStockEnvironment&) = delete;

    static QString DataFolder() { return QStringLiteral(VENNORY_STOCK_DATA); }
    static QString LibraryFolder() { return DataFolder() + QStringLiteral("/share/libglabels-3.0/templates"); }
    static QString OwnSource() { return DataFolder() + QStringLiteral("/own"); }
    QString ownFolder() const { return config_.filePath(QStringLiteral("vennory/templates")); }

private:
    static void Restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir config_;
    QByteArray savedDataDirs_;
    QByteArray savedConfigHome_;
};

// Names in test failures as text, not as arrays of characters.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
