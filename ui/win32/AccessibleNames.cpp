/*
 * Sets the accessible-name property of controls through IAccPropServices and later takes it back.
 * Give records each control with its name and oleacc's answer, so that Clear removes only the
 * names that were actually set.
 */
#include "AccessibleNames.h"

#include <oleacc.h>

namespace {

IAccPropServices *Services() noexcept
{
    IAccPropServices *services = nullptr;
    // A new in-process service object on each call, released once Give or Clear is done with it;
    // null means Give records nothing.
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void **>(&services))))
        return nullptr;
    return services;
}

} // namespace

void AccessibleNames::Give(const std::vector<std::pair<HWND, std::wstring>> &names)
{
    IAccPropServices *services = Services();
    if (!services)
        return;
    for (const auto &[control, name] : names) {
        const HRESULT result = services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF,
                                                        PROPID_ACC_NAME, name.c_str());
        annotations_.push_back({control, name, result});
    }
    services->Release();
}

void AccessibleNames::Clear() noexcept
{
    // Nothing given, so no service object is created.
    if (annotations_.empty())
        return;
    if (IAccPropServices *services = Services()) {
        MSAAPROPID name = PROPID_ACC_NAME;
        for (const Annotation &annotation : annotations_)
            if (SUCCEEDED(annotation.result))
                services->ClearHwndProps(annotation.control, OBJID_CLIENT, CHILDID_SELF, &name, 1);
        services->Release();
    }
    // Emptied even when the service cannot be created, so a second Clear, as from the destructor,
    // does nothing.
    annotations_.clear();
}
