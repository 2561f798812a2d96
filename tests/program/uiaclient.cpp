// Reads the program's window through UI Automation from another process, as a Windows screen
// reader does: finds the window by its title, asks UI Automation for the element of its handle
// and prints it and every element below it, in the order UI Automation walks them, a line each:
//   CONTROLTYPE|NAME|AUTOMATIONID|STATE|DESCRIPTION
// CONTROLTYPE is UI Automation's name of the type (Edit, Button, ...); STATE is "focus" for the
// element that says it has the keyboard focus, "disabled" for one that is not enabled, both, or
// nothing.
// Usage: uiaclient tree
#include <cstdio>
#include <string>
#include <uiautomation.h>
#include <windows.h>

namespace {

const wchar_t Title[] = L"Gartenzaun-und S\u00e4gezahn-Chiffre";

HWND findWindow()
{
    for (int tries = 0; tries < 600; ++tries) {
        if (HWND window = FindWindowW(nullptr, Title); window && IsWindowVisible(window))
            return window;
        Sleep(100);
    }
    return nullptr;
}

// A field of a line stays on it, apart from the others.
std::string field(const BSTR text)
{
    const int length = int(SysStringLen(text));
    if (!length)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    for (char &c : bytes)
        c = c == '\n' || c == '\r' || c == '|' ? ' ' : c;
    return bytes;
}

std::string controlTypeName(CONTROLTYPEID type)
{
    struct Name
    {
        CONTROLTYPEID type;
        const char *name;
    };
    static const Name names[] = {
        {UIA_ButtonControlTypeId, "Button"},
        {UIA_CheckBoxControlTypeId, "CheckBox"},
        {UIA_ComboBoxControlTypeId, "ComboBox"},
        {UIA_CustomControlTypeId, "Custom"},
        {UIA_EditControlTypeId, "Edit"},
        {UIA_GroupControlTypeId, "Group"},
        {UIA_ImageControlTypeId, "Image"},
        {UIA_PaneControlTypeId, "Pane"},
        {UIA_RadioButtonControlTypeId, "RadioButton"},
        {UIA_SpinnerControlTypeId, "Spinner"},
        {UIA_TextControlTypeId, "Text"},
        {UIA_WindowControlTypeId, "Window"},
    };
    for (const Name &name : names)
        if (name.type == type)
            return name.name;
    return std::to_string(type);
}

// Wine 10 answers GetCurrentPropertyValue with E_NOTIMPL and the Ex form with what the provider
// says.
VARIANT property(IUIAutomationElement *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetCurrentPropertyValueEx(id, FALSE, &value)))
        VariantInit(&value);
    return value;
}

std::string text(IUIAutomationElement *element, PROPERTYID id)
{
    VARIANT value = property(element, id);
    std::string result = value.vt == VT_BSTR ? field(value.bstrVal) : std::string();
    VariantClear(&value);
    return result;
}

bool flag(IUIAutomationElement *element, PROPERTYID id)
{
    VARIANT value = property(element, id);
    const bool set = value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
    VariantClear(&value);
    return set;
}

void printElement(IUIAutomationElement *element)
{
    CONTROLTYPEID type = 0;
    element->get_CurrentControlType(&type);
    std::string state;
    if (flag(element, UIA_HasKeyboardFocusPropertyId))
        state = "focus";
    if (!flag(element, UIA_IsEnabledPropertyId))
        state += state.empty() ? "disabled" : " disabled";
    std::printf("%s|%s|%s|%s|%s\n", controlTypeName(type).c_str(),
                text(element, UIA_NamePropertyId).c_str(),
                text(element, UIA_AutomationIdPropertyId).c_str(), state.c_str(),
                text(element, UIA_FullDescriptionPropertyId).c_str());
}

int printTree()
{
    HWND window = findWindow();
    if (!window) {
        std::puts("no window");
        return 1;
    }
    IUIAutomation *automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUIAutomation, reinterpret_cast<void **>(&automation)))) {
        std::puts("no UI Automation");
        return 1;
    }
    IUIAutomationElement *root = nullptr;
    IUIAutomationCondition *all = nullptr;
    IUIAutomationElementArray *elements = nullptr;
    int length = 0;
    int status = 0;
    if (SUCCEEDED(automation->ElementFromHandle(window, &root)) && root
        && SUCCEEDED(automation->CreateTrueCondition(&all))
        && SUCCEEDED(root->FindAll(TreeScope_Descendants, all, &elements)) && elements
        && SUCCEEDED(elements->get_Length(&length))) {
        printElement(root);
        for (int i = 0; i < length; ++i) {
            IUIAutomationElement *element = nullptr;
            if (SUCCEEDED(elements->GetElement(i, &element)) && element) {
                printElement(element);
                element->Release();
            }
        }
    } else {
        std::puts("no elements");
        status = 1;
    }
    for (IUnknown *object : {static_cast<IUnknown *>(elements), static_cast<IUnknown *>(all),
                             static_cast<IUnknown *>(root), static_cast<IUnknown *>(automation)})
        if (object)
            object->Release();
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2 || std::string(argv[1]) != "tree")
        return 2;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const int status = printTree();
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
