// Drives the program's window from outside, as a person at a Windows desktop does: finds it by
// its title, reports where it is, types and clicks into it, and closes it.
// Usage: winwindow geometry|encipher|run|tables|reset|button|titlebar,
//        winwindow resources PROGRAM.exe, or winwindow dialog ID,
//        winwindow uninstall FOLDER [ARG...], winwindow quiet-uninstall, winwindow hold FILE,
//        winwindow release, winwindow running, or winwindow frames
//   geometry  prints the window's outer and client rectangles: X,Y WxH X,Y WxH
//   encipher  types GEHEIMNACHRICHT, raises the row count to 3, runs and prints the result
//   run       the same without reading the result, which leaves the focus where the run put it
//   tables    presses Alt+B (the block tables' toggle); reset: Alt+W (the reset button)
//   button    clicks Schließen; titlebar: presses the title bar's close button
//   resources prints the program's icon images (WxH/bits), its manifest and its version strings,
//             a line each (a DLL's version strings)
//   dialog    waits for a window of the installer or the uninstaller (a message box or a page)
//             that has a control with the ID, prints its texts and buttons and presses that one
//   frames    reads the screen's pixels at the bottom edge of each group frame of the window as
//             the design places them, at the screen's density, and fails where one has no line
//   uninstall runs FOLDER\Uninstall.exe with the arguments in place (NSIS's _?=FOLDER, which must
//             stand last and unquoted, as Wine would not pass it) and ends with its exit code
//   quiet-uninstall runs the QuietUninstallString of the entry under Settings, Apps (for all
//             users, else for the current user) as a deployment tool does, and ends with its code
//   hold      opens FILE as a program that reads it does, letting others read it but not change or
//             delete it, prints "held" and keeps it open until `winwindow release`
//   running   waits until the program runs, on whichever desktop, by the mutex it holds
#include "FormPlaces.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <windows.h>

namespace {

const wchar_t Title[] = L"Gartenzaun-und S\u00e4gezahn-Chiffre";

HWND findWindow()
{
    // A first start in a new prefix can take long on a busy machine: Wine and Qt read the fonts.
    for (int tries = 0; tries < 600; ++tries) {
        if (HWND window = FindWindowW(nullptr, Title); window && IsWindowVisible(window))
            return window;
        Sleep(100);
    }
    return nullptr;
}

// The pauses between inputs pace them for Wine, which drops an input that follows another too
// closely; they wait for no state.
void sendInputs(INPUT *inputs, UINT count)
{
    SendInput(count, inputs, sizeof(INPUT));
    Sleep(50);
}

// A left click at the centre of a control, in the window's client area's logical pixels.
void click(HWND window, const FormPlaces::Place &control)
{
    POINT point {control.centreX(), control.centreY()};
    ClientToScreen(window, &point);
    // The pointer moves there first, so that the control under it sees it arrive.
    INPUT move {};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(point.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = MulDiv(point.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Wine can drop the first mouse input after keys: the pointer arrives in two moves.
    for (int i = 0; i < 2; ++i) {
        sendInputs(&move, 1);
        Sleep(100);
    }
    // Down and up at once: an arrow that repeats while held is pressed once.
    INPUT inputs[2] {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    sendInputs(inputs, 2);
    Sleep(300);
}

void typeText(const wchar_t *text)
{
    for (const wchar_t *c = text; *c; ++c) {
        INPUT inputs[2] {};
        inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
        inputs[0].ki.wScan = inputs[1].ki.wScan = *c;
        inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
        inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        sendInputs(inputs, 2);
    }
}

// A key, with a modifier held if one is given.
void pressKey(WORD key, WORD modifier = 0)
{
    INPUT inputs[4] {};
    for (INPUT &input : inputs)
        input.type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[3].ki.wVk = modifier;
    inputs[1].ki.wVk = inputs[2].ki.wVk = key;
    inputs[2].ki.dwFlags = inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    if (modifier)
        sendInputs(inputs, 4);
    else
        sendInputs(inputs + 1, 2);
    Sleep(100);
}

std::wstring clipboardText()
{
    std::wstring text;
    for (int tries = 0; tries < 20 && !OpenClipboard(nullptr); ++tries)
        Sleep(100);
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *chars = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string utf8(const wchar_t *text);

int uninstall(int argc, char *argv[])
{
    const std::string folder = argv[2];
    std::string line = '"' + folder + "\\Uninstall.exe\"";
    for (int i = 3; i < argc; ++i)
        line += std::string(" ") + argv[i];
    line += " _?=" + folder;
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("cannot start %s\n", line.c_str());
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}

int quietUninstall()
{
    const wchar_t key[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Gartenzaun";
    wchar_t line[4096] = {};
    DWORD size = sizeof line;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, L"QuietUninstallString", RRF_RT_REG_SZ, nullptr, line,
                     &size)
        != ERROR_SUCCESS) {
        size = sizeof line;
        if (RegGetValueW(HKEY_CURRENT_USER, key, L"QuietUninstallString", RRF_RT_REG_SZ, nullptr,
                         line, &size)
            != ERROR_SUCCESS) {
            std::puts("no QuietUninstallString");
            return 255;
        }
    }
    std::printf("%s\n", utf8(line).c_str());
    std::fflush(stdout);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::puts("cannot start it");
        return 255;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}

const wchar_t ReleaseEvent[] = L"winwindow-release";

int hold(const char *path)
{
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, ReleaseEvent);
    HANDLE file
        = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("cannot open %s: error %lu\n", path, GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    WaitForSingleObject(event, INFINITE);
    CloseHandle(file);
    CloseHandle(event);
    return 0;
}

int waitUntilRunning()
{
    for (int tries = 0; tries < 600; ++tries) {
        if (HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, L"Global\\Gartenzaun-Programm")) {
            CloseHandle(mutex);
            return 0;
        }
        Sleep(100);
    }
    std::puts("the program holds no mutex");
    return 1;
}

int release()
{
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, ReleaseEvent);
    if (!event)
        return 1;
    SetEvent(event);
    CloseHandle(event);
    return 0;
}

// The window's group boxes that show from the start.
const FormPlaces::Place Groups[]
    = {FormPlaces::GroupBox1, FormPlaces::RadioGroup1, FormPlaces::RadioGroup2};

int checkFrames(HWND window, bool report)
{
    HDC screen = GetDC(nullptr);
    const double scale = GetDeviceCaps(screen, LOGPIXELSY) / 96.0;
    POINT origin {0, 0};
    ClientToScreen(window, &origin);
    RECT client;
    GetClientRect(window, &client);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.right;
    // Rows from the top down.
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    const auto grey = [&](double x, double y) {
        const int column = int(x * scale + 0.5), row = int(y * scale + 0.5);
        if (column < 0 || row < 0 || column >= client.right || row >= client.bottom)
            return 255;
        const DWORD pixel = static_cast<const DWORD *>(bits)[row * client.right + column];
        return int((GetRValue(pixel) * 11 + GetGValue(pixel) * 16 + GetBValue(pixel) * 5) / 32);
    };
    int failures = 0;
    if (report)
        std::printf("scale %.2f\n", scale);
    for (const FormPlaces::Place &group : Groups) {
        const double x = group.x + group.width / 2.0, bottom = group.y + group.height - 1;
        const int inside = grey(x, bottom - 6);
        int darkest = 255;
        for (int row = int((bottom - 3) * scale + 0.5); row < int((bottom + 1) * scale + 0.5);
             ++row)
            darkest = std::min(darkest, grey(x, row / scale));
        const bool line = inside - darkest >= 10;
        if (report)
            std::printf("%s: grey %d inside, %d at the bottom edge%s\n", group.name, inside,
                        darkest, line ? "" : ": no line");
        failures += !line;
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    return failures ? 1 : 0;
}

std::string utf8(const wchar_t *text)
{
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr),
                      '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), int(bytes.size()), nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

// The installer's and the uninstaller's windows, message boxes among them, name the product in
// their titles ("Installation von …").
const wchar_t Product[] = L"Gartenzaun- und S\u00e4gezahn-Chiffre";

struct Dialog
{
    int id;
    HWND window = nullptr;
    HWND control = nullptr;
};

// The topmost such window with an enabled control of that ID: a message box lies above the page
// it belongs to.
BOOL CALLBACK findDialog(HWND window, LPARAM found)
{
    auto *dialog = reinterpret_cast<Dialog *>(found);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (!IsWindowVisible(window) || !std::wcsstr(title, Product))
        return TRUE;
    HWND control = GetDlgItem(window, dialog->id);
    if (!control || !IsWindowEnabled(control) || !IsWindowVisible(control))
        return TRUE;
    dialog->window = window;
    dialog->control = control;
    return FALSE;
}

int pressInDialog(int id)
{
    Dialog dialog {id};
    for (int tries = 0; tries < 300 && !dialog.window; ++tries) {
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog.window)
            Sleep(100);
    }
    if (!dialog.window) {
        std::printf("no dialog with a control %d\n", id);
        return 1;
    }
    EnumChildWindows(
        dialog.window,
        [](HWND child, LPARAM) -> BOOL {
            wchar_t kind[64] = {}, text[1024] = {};
            GetClassNameW(child, kind, 64);
            GetWindowTextW(child, text, 1024);
            if (!IsWindowVisible(child) || !*text)
                return TRUE;
            for (wchar_t *c = text; *c; ++c)
                *c = *c == '\r' || *c == '\n' ? ' ' : *c;
            if (!_wcsicmp(kind, L"Button"))
                std::printf("button %d %s\n", GetDlgCtrlID(child), utf8(text).c_str());
            else if (!_wcsicmp(kind, L"Static"))
                std::printf("text %s\n", utf8(text).c_str());
            return TRUE;
        },
        0);
    std::fflush(stdout);
    PostMessageW(dialog.window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(dialog.control));
    return 0;
}

int printResources(const char *path)
{
    HMODULE program = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!program)
        return 1;
    // The first icon group: what Explorer shows for the file.
    LPWSTR group = nullptr;
    EnumResourceNamesW(
        program, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
            *reinterpret_cast<LPWSTR *>(found) = IS_INTRESOURCE(name) ? name : _wcsdup(name);
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&group));
    // A DLL has none: no icon line then.
    if (HRSRC resource = group ? FindResourceW(program, group, MAKEINTRESOURCEW(14)) : nullptr) {
        const auto *data = static_cast<const BYTE *>(LockResource(LoadResource(program, resource)));
        const int count = data[4] | data[5] << 8;
        std::printf("icon");
        for (int i = 0; i < count; ++i) {
            const BYTE *entry = data + 6 + 14 * i;
            const int size = entry[0] ? entry[0] : 256;
            std::printf(" %dx%d/%d", size, entry[1] ? entry[1] : 256, entry[6] | entry[7] << 8);
        }
        std::printf("\n");
    }
    // The application manifest, on one line.
    if (HRSRC manifest = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const auto *text = static_cast<const char *>(LockResource(LoadResource(program, manifest)));
        std::string line(text, SizeofResource(program, manifest));
        for (char &c : line)
            c = c == '\n' || c == '\r' ? ' ' : c;
        std::printf("manifest %s\n", line.c_str());
    }
    FreeLibrary(program);

    DWORD ignored = 0;
    std::string info(GetFileVersionInfoSizeA(path, &ignored), '\0');
    if (info.empty() || !GetFileVersionInfoA(path, 0, DWORD(info.size()), info.data()))
        return 1;
    // The strings' block, named by the first language and code page the file lists.
    std::wstring block = L"040704B0";
    struct Translation
    {
        WORD language, codePage;
    } *translation = nullptr;
    UINT size = 0;
    if (VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                       reinterpret_cast<void **>(&translation), &size)
        && size >= sizeof(Translation)) {
        wchar_t name[9];
        swprintf(name, 9, L"%04x%04x", translation->language, translation->codePage);
        block = name;
    }
    for (const wchar_t *key : {L"FileVersion", L"ProductName", L"FileDescription", L"CompanyName",
                               L"ProductVersion", L"LegalCopyright"}) {
        const std::wstring query = L"\\StringFileInfo\\" + block + L"\\" + key;
        wchar_t *value = nullptr;
        UINT length = 0;
        if (VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void **>(&value), &length))
            std::printf("%s=%s\n", utf8(key).c_str(), utf8(value).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::string(argv[1]) == "resources")
        return printResources(argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "uninstall")
        return uninstall(argc, argv);
    if (argc == 2 && std::string(argv[1]) == "quiet-uninstall")
        return quietUninstall();
    if (argc == 3 && std::string(argv[1]) == "hold")
        return hold(argv[2]);
    if (argc == 2 && std::string(argv[1]) == "running")
        return waitUntilRunning();
    if (argc == 2 && std::string(argv[1]) == "release")
        return release();
    if (argc == 3 && std::string(argv[1]) == "dialog")
        return pressInDialog(std::atoi(argv[2]));
    if (argc != 2)
        return 2;
    const std::string what = argv[1];
    // The screen's own pixels, not those Wine would scale for a program unaware of the density.
    SetProcessDPIAware();
    HWND window = findWindow();
    if (!window) {
        std::puts("no window");
        return 1;
    }
    SetForegroundWindow(window);
    for (int tries = 0; tries < 100 && GetForegroundWindow() != window; ++tries)
        Sleep(50);

    if (what == "geometry") {
        RECT outer, client;
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        POINT origin {0, 0};
        ClientToScreen(window, &origin);
        std::printf("%ld,%ld %ldx%ld %ld,%ld %ldx%ld\n", outer.left, outer.top,
                    outer.right - outer.left, outer.bottom - outer.top, origin.x, origin.y,
                    client.right, client.bottom);
    } else if (what == "encipher" || what == "run") {
        click(window, FormPlaces::Edit1);
        typeText(L"GEHEIMNACHRICHT");
        // Back to the stepper and up once, for 3 rows; on to the run button and press it. By
        // keyboard: Wine loses clicks that follow keys closely, and a click on an arrow that
        // repeats while held counts once or twice by how fast Wine is.
        pressKey(VK_TAB, VK_SHIFT);
        pressKey(VK_UP);
        pressKey(VK_TAB);
        pressKey(VK_TAB);
        pressKey(VK_SPACE);
        // The focus stays where the run put it.
        if (what == "run")
            return 0;
        // Reading the result field is only looking: it may take more than one try.
        std::wstring result;
        for (int tries = 0; tries < 5 && result.empty(); ++tries) {
            click(window, FormPlaces::Edit6); // the result
            pressKey('A', VK_CONTROL);
            pressKey('C', VK_CONTROL);
            for (int wait = 0; wait < 20 && result.empty(); ++wait) {
                result = clipboardText();
                Sleep(50);
            }
        }
        std::printf("%s\n", utf8(result.c_str()).c_str());
    } else if (what == "frames") {
        // The window paints after it shows: a frame missing at first may still come.
        int failed = 1;
        for (int tries = 0; tries < 20 && failed; ++tries) {
            if (tries)
                Sleep(250);
            failed = checkFrames(window, false);
        }
        checkFrames(window, true);
        return failed;
    } else if (what == "tables") {
        pressKey('B', VK_MENU);
    } else if (what == "reset") {
        pressKey('W', VK_MENU);
    } else if (what == "button") {
        click(window, FormPlaces::BitBtn2); // Schließen
    } else if (what == "titlebar") {
        // What a click on the title bar's close button sends the window.
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
        return 2;
    }
    return 0;
}
