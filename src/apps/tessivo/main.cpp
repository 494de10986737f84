// Tessivo: envelope printing over Orvane's database.
#include "envelopes/TessivoProgram.h"
#include "platform/db/Connection.h"
#include "platform/services/BusyWait.h"
#include "platform/services/Translation.h"
#include "store/DatabaseChoice.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The same database as Orvane's.
    db::Connection::setTarget(store::chooseDatabase(QCoreApplication::applicationDirPath(), app.arguments()));
    sys::installChineseTranslation();
    sys::showBusyWaits();
    envelopes::TessivoProgram program;
    return program.run();
}
