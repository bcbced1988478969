// The program's own texts and the registry paths it reads and writes: one table for the program.
#pragma once

// A value whose registry key cannot be read, or a services value outside the services table.
inline constexpr const char* NotAvailable = "N/A";

// ---- registry ----
// Below HKEY_LOCAL_MACHINE: the installed MDAC version.
inline constexpr const char* DataAccessKey = "Software\\Microsoft\\DataAccess";
inline constexpr const char* MdacVersionValue = "FullInstallVer";
// Below HKEY_LOCAL_MACHINE: the default client network library.
inline constexpr const char* ConnectToKey = "Software\\MicroSoft\\MSSQLServer\\Client\\ConnectTo";
inline constexpr const char* DefaultLibraryValue = "DSQUERY";
// Below HKEY_CLASSES_ROOT: a provider's class key is ClassKeyPrefix + clsid, with these subkeys
// and values.
inline constexpr const char* ClassKeyPrefix = "\\CLSID\\";
inline constexpr const char* ProviderDescriptionKey = "\\OLE DB Provider";
inline constexpr const char* ProgIdKey = "\\ProgID";
inline constexpr const char* InprocServerKey = "\\InprocServer32";
inline constexpr const char* ServicesValue = "OLEDB_Services";
inline constexpr const char* PoolTimeoutValue = "SPTimeout";

// ---- client network libraries ----
inline constexpr const char* ClientLibraryPattern = "\\db*.dll";
inline constexpr const char* ClientLibraryExport = "ConnectionWriteOOB";

// ---- messages ----
inline constexpr const char* SDataAccessComponentsMissing =
    "Error creating object.  Please verify that the Microsoft Data Access Components 2.1 (or later) have "
    "been "
    "properly installed";
inline constexpr const char* IncorrectValue = "Incorrect value!";
inline constexpr const char* NoServicesChoice = "Choose one of the services settings.";

// ---- the connection test ----
// Asks the server for the network library of the process that serves this very connection.
inline constexpr const wchar_t* NetLibraryQuery =
    L" SELECT net_library FROM MASTER.DBO.SYSPROCESSES WHERE SPID = @@SPID";
inline constexpr const char* TestApplicationClause = "Application Name=Querrin[MS SQL]";
inline constexpr const char* IntegratedSecurityClauses =
    ";Integrated Security=SSPI;Persist Security Info=False";
inline constexpr const char* TestConnecting = ">Connecting to SQL Server...";
inline constexpr const char* TestFailed = "!!Error during performing last action.";
inline constexpr const char* TestErrorMessageIs = "!!Error message is:";
inline constexpr const char* TestEndOfErrorMessage = "!!End of error message";
inline constexpr const char* TestConnected = ">Connection established.";
inline constexpr const char* TestGettingLibrary = ">Getting info about used dll...";
inline constexpr const char* TestSucceeded = ">Test performed successfully.";
