// The "SQL Server" page's test button.
#include "app/LibTest.h"
#include "app/Main.h"

void TForm1::btnTestClick(TObject*) {
    ShowConnectionTest();
}
