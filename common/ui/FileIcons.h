#pragma once

#include <QFileIconProvider>

// Icons and type names for Qt's file dialogs and folder views, taken from what a file is (file,
// folder, drive) and never from its contents. Qt's own provider opens a file whose name it
// cannot place (the -wal and -shm beside a database) to read its type, and closing that
// descriptor would drop this process's locks on the file.
class FileIconsByName final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // The one provider the programs' dialogs and folder views share.
    static FileIconsByName* instance();
};
