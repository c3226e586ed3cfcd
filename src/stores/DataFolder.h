#pragma once

#include <QString>

// Where the program keeps its files. The data folder "PARVEL_DATA" lies in the per-user
// application folder ($XDG_DATA_HOME/parvel, ~/.local/share/parvel by default); its layout is
// fixed. The resource folder (Help.pdf, the workbook template) is the installed share folder,
// or the source tree's resources when running from the build tree.
class DataFolder {
public:
    // The per-user application folder that holds "PARVEL_DATA".
    explicit DataFolder(const QString& applicationFolder);
    static QString defaultApplicationFolder();
    static QString resourceFolder();

    QString applicationFolder() const { return m_applicationFolder; }
    QString dataFolder() const;
    QString sentItemsFile() const;
    QString templatesFile() const;
    QString appExclusionFile() const;
    QString exclusionFolder() const;
    QString exclusionIndexFile() const;

    // Creates the application folder with its parents; false when that is not possible.
    bool createApplicationFolder() const;
    // Creates whatever of the data folder's layout is missing, as empty files and folders. Never
    // touches what exists. Failures are logged and otherwise ignored; the store that needs the
    // file reports its own failure.
    void ensureDataFiles() const;

private:
    QString m_applicationFolder;
};
