// Root of everything a form layout creates: a named object owned by its form.
#pragma once

#include "base/TObject.h"

#include <string>

class TForm;

class TComponent : public TObject {
  public:
    virtual const char* ClassName() const = 0;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    TForm* Owner() const { return FOwner; }
    void SetOwner(TForm* owner) { FOwner = owner; }

    // Takes one "Key=Value" setting of the layout before the window exists; raises for an
    // unknown key so that a misspelt layout fails loudly.
    virtual void ApplySetting(const std::string& key, const std::string& value);
    // Runs once every component of the form exists, so that references by name resolve.
    virtual void Loaded() {}
    // The owner's notice that it is being destroyed: from then on no event handler runs.
    void OwnerDestroying() { FOwnerDestroying = true; }
    bool IsOwnerDestroying() const { return FOwnerDestroying; }

  private:
    std::string FName;
    TForm* FOwner = nullptr;
    bool FOwnerDestroying = false;
};
