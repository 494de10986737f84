// Tessivo: envelope printing over Orvane's database.
#include "envelopes/TessivoProgram.h"
#include "platform/services/BusyWait.h"
#include "platform/services/Translation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    sys::installChineseTranslation();
    sys::showBusyWaits();
    envelopes::TessivoProgram program;
    return program.run();
}
