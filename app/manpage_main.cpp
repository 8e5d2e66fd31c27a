// Writes the manual page into the file named by its one argument; the build runs it.

#include "cli/core/command_line.h"

#include <QFile>

int main(int argc, char* argv[]) {
    if (argc != 2) return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray page = manPage().toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(page) == page.size() ? 0 : 1;
}
