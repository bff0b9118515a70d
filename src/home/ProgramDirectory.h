#pragma once
#include <QString>

// The folder that holds "code.txt", the export folder "barcode" and "Help/Help.htm".
// Normally the executable's own folder; tests and installed copies name another one with
// --home DIR or the environment variable VENNORY_HOME (the option wins).
class ProgramDirectory {
public:
    static constexpr char kHomeVariable[] = "VENNORY_HOME";

    // The first non-empty of homeOption, homeVariable and executableFolder.
    static ProgramDirectory Choose(const QString& homeOption, const QString& homeVariable,
                                   const QString& executableFolder);

    // Choose with the environment variable and the running executable's folder; needs the
    // application object.
    static ProgramDirectory ForThisProcess(const QString& homeOption);

    // Absolute and cleaned, without a trailing separator.
    explicit ProgramDirectory(const QString& path);

    const QString& path() const { return path_; }
    bool Exists() const;

    // path + "/" + name.
    QString File(const QString& name) const;

    QString SerialNumberFile() const { return File(QStringLiteral("code.txt")); }
    QString ExportFolder() const { return File(QStringLiteral("barcode")); }
    QString HelpPage() const { return File(QStringLiteral("Help/Help.htm")); }

private:
    QString path_;
};
