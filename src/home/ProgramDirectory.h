#pragma once
#include <QString>

// The folder that holds "code.txt", the export folder "barcode" and "Help/Help.htm".
// A portable copy keeps them beside its executable. An installed executable sits in a
// system folder (under /usr or /opt), so there the operator's own data folder
// ($XDG_DATA_HOME/vennory) takes their place: otherwise "code.txt" could never be written
// and every run would start again from the old serial, and the superuser, who may write
// anywhere, would leave "code.txt" and "barcode" among the system's programs. --home DIR
// and the environment variable VENNORY_HOME name another folder and win over both (the
// option first).
class ProgramDirectory {
public:
    static constexpr char kHomeVariable[] = "VENNORY_HOME";

    // Where the program directory may be, in the order they are tried.
    struct Candidates {
        QString homeOption;       // --home DIR
        QString homeVariable;     // VENNORY_HOME
        QString executableFolder; // taken when it is a folder we may write
        QString perUserFolder;    // else this one, created when missing
    };

    // The first non-empty of homeOption and homeVariable; else the executable's folder
    // when it is no system folder and isWritable says so; else the per-user folder, which
    // is created then. Every choice reads its help from the installed copy when it has
    // none of its own.
    static ProgramDirectory Choose(const Candidates& candidates,
                                   bool (*isWritable)(const QString& folder) = FolderIsWritable);

    // Choose with the environment and the running executable's folder; needs the
    // application object.
    static ProgramDirectory ForThisProcess(const QString& homeOption);

    // $XDG_DATA_HOME/vennory; an unset, empty or relative XDG_DATA_HOME (which the XDG
    // rules tell us to ignore) gives userHome/.local/share/vennory.
    static QString PerUserFolder(const QString& xdgDataHome, const QString& userHome);

    // Where an installed copy keeps its help page, seen from the executable's folder:
    // the shared data folder of the same prefix.
    static QString InstalledHelpPage(const QString& executableFolder);

    static bool FolderIsWritable(const QString& folder);

    // Where installed programs live: /usr, /opt, /bin, /sbin and everything under them.
    // A build folder or a portable copy anywhere else is not one.
    static bool IsSystemFolder(const QString& folder);

    // Absolute and cleaned, without a trailing separator.
    explicit ProgramDirectory(const QString& path);

    const QString& path() const { return path_; }
    bool Exists() const;

    // path + "/" + name.
    QString File(const QString& name) const;

    QString SerialNumberFile() const { return File(QStringLiteral("code.txt")); }
    QString ExportFolder() const { return File(QStringLiteral("barcode")); }

    // "Help/Help.htm" of this folder; when it has none and the installed copy exists, the
    // installed copy. A missing page is named in this folder, where the viewer says so.
    QString HelpPage() const;

private:
    QString path_;
    QString installedHelpPage_;
};
