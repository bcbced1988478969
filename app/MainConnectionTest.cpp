// The "SQL Server" page's test button.
#include "LibTest.h"
#include "Main.h"

void TForm1::btnTestClick(TObject*) {
    ShowConnectionTest();
}
