// The main window: three pages (OLE DB providers, ADO, SQL Server) and their controls.
#pragma once

#include "winui/controls/Bevel.h"
#include "winui/controls/Edit.h"
#include "winui/controls/FlatSpeedButton.h"
#include "winui/forms/Form.h"
#include "winui/controls/ImageList.h"
#include "winui/controls/Label.h"
#include "winui/controls/ListView.h"
#include "winui/controls/PageControl.h"
#include "winui/controls/Panel.h"
#include "winui/controls/SpeedButton.h"
#include "winui/controls/Splitter.h"
#include "winui/system/SysUtils.h"
#include "winui/controls/TabSheet.h"
#include "winui/controls/TreeView.h"

#include <cstdint>
#include <string>
#include <vector>

class TStringList;

class TForm1 : public TForm {
  public:
    // systemDirectory is where the client network libraries are looked for; the Windows
    // system directory unless a caller (a test) names another.
    explicit TForm1(std::string systemDirectory = SystemDirectory());

    const std::string& ClientLibraryDirectory() const { return FSystemDirectory; }

    TPageControl* PageControl1 = nullptr;
    TTabSheet* tsOleDB = nullptr;
    TPanel* Panel1 = nullptr;
    TSpeedButton* btnGet = nullptr;
    TSpeedButton* btnCntStr = nullptr;
    TEdit* edConStr = nullptr;
    TTreeView* tvOle = nullptr;
    TPanel* Panel2 = nullptr;
    TSplitter* Splitter1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* edName = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* edProgId = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* edDll = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* edDllVer = nullptr;
    TLabel* Label5 = nullptr;
    TEdit* edClsID = nullptr;
    TLabel* Label6 = nullptr;
    TEdit* edServ = nullptr;
    TLabel* Label7 = nullptr;
    TEdit* edPool = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TLabel* Label8 = nullptr;
    TEdit* edParName = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TLabel* Label9 = nullptr;
    TEdit* edMDACVer = nullptr;
    TTabSheet* tsSQL = nullptr;
    TBevel* Bevel2 = nullptr;
    TListView* lvMain = nullptr;
    TPanel* Panel3 = nullptr;
    TLabel* Label10 = nullptr;
    TSpeedButton* btnSetLib = nullptr;
    TEdit* edDefLib = nullptr;
    TImageList* ImageList1 = nullptr;
    TSpeedButton* btnTest = nullptr;
    TFlatSpeedButton* FlatSpeedButton1 = nullptr;

    void FormCreate(TObject* Sender);
    // Opens the about box.
    void SpeedButton1Click(TObject* Sender);

    // The "OleDB Providers" page.
    void btnGetClick(TObject* Sender);
    // One top-level node with its TOleDBInfo record per line ("clsid=name") of sources.
    void FillProviderTree(const TStringList& sources);
    void tvOleChange(TObject* Sender, TTreeNode* Node);
    void btnCntStrClick(TObject* Sender);
    void btnEditClick(TObject* Sender);
    // The services text of a value, "N/A" for a value outside the services table.
    static std::string ServicesToText(std::int32_t value);
    // The value of a services text (ASCII letter case ignored), 0 for any other text.
    static std::int32_t TextToServices(const std::string& text);
    // The installed MDAC version ("FullInstallVer"), or "N/A" when the key cannot be read or
    // the value is missing or empty; raises ERegistryException for a value of another type.
    static std::string GetMdacVersion();
    // Opens the connection-test dialog.
    void btnTestClick(TObject* Sender);

    // Appends a row for every client network library (db*.dll exporting ConnectionWriteOOB) of
    // the client library directory, each with the default mark. A candidate the reader cannot
    // read is left out; once the scan is done, one exception names every such file.
    void FillClientLibList(TListView* ListView);
    // The file version and description from the file's version resource; empty when missing.
    static void GetLibVersionInfo(const std::string& FileName, std::string& Version,
                                  std::string& Description);
    // The "DSQUERY" value: "N/A" when its key cannot be read, empty when the value is missing.
    static std::string GetDefaultClientLib();
    // Writes Name as "DSQUERY"; when the key cannot be opened for writing, says so in a message box.
    static void SetDefaultClientLib(const std::string& Name);
    // Marks the rows whose caption names the current default (blanks and letter case aside).
    void MarkDefaultClientLib();
    void btnSetLibClick(TObject* Sender);
    void lvMainDblClick(TObject* Sender);
    void edDefLibChange(TObject* Sender);

  private:
    static TFormLayout MainLayout();
    void BindEvents();
    void BindProviderEvents();
    // The ProgIDs of the providers in the tree, for our own data-link dialog.
    std::vector<std::string> ListedProviders() const;

    std::string FSystemDirectory;
};

// True when one of the file's export names contains "ConnectionWriteOOB" (letter case counts);
// raises what the PE reader raises for a file it cannot read.
bool IsClientNetLibrary(const std::string& FileName);

// The main window while it exists.
extern TForm1* Form1;
