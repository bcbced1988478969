// The ADO interface declarations of the SDK (ADO 2.x layout), without their ids (see
// DataAccessIds.h). mingw's adoint.h names each coclass in C++ by a bare statement such as
// "Connection;", which compilers refuse: its typedef is skipped and the name expands to nothing
// while the header is read, and no coclass name is left defined afterwards.
#pragma once

#include <oledb.h>

#if defined(__MINGW32__)
#define __Connection_FWD_DEFINED__
#define __Record_FWD_DEFINED__
#define __Stream_FWD_DEFINED__
#define __Command_FWD_DEFINED__
#define __Recordset_FWD_DEFINED__
#define __Parameter_FWD_DEFINED__
#define Connection
#define Record
#define Stream
#define Command
#define Recordset
#define Parameter
#include <adoint.h>
#undef Connection
#undef Record
#undef Stream
#undef Command
#undef Recordset
#undef Parameter
#else
#include <adoint.h>
#endif

// The recordset as the program takes it, DataAccessIds::Recordset.
using AdoRecordset = Recordset21;
// The connection as the program takes it, DataAccessIds::Connection.
using AdoConnection = _ADOConnection;
