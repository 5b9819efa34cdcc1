// The Win32 subset that the plug-in and the stand-in host use, for builds
// without Windows (64-bit Linux). Types keep their Win32 widths: LONG, DWORD
// and UINT are 32 bits; handles, WPARAM, LPARAM and the *_PTR types are
// pointer-sized. Calling conventions vanish: there is only one on x86-64.
// Only the A (ANSI) forms of the character functions exist.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The C runtime's rand (win32/crt_rand.cpp) has the Windows range.
#undef RAND_MAX
// The value is 32767. The system header's own definition has to be removed first, and cstdlib is
// included above so that a later include does not bring it back.
#define RAND_MAX 0x7fff

#define WINAPI
#define CALLBACK
#define APIENTRY
#define CDECL
#define WINAPIV

// An int rather than bool, so a true result may be any nonzero value; test against zero instead of
// comparing with TRUE.
typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Not spelled long, because long has 64 bits on 64-bit Linux; that would double the size of RECT
// and POINT and change how values wrap.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BOOL* LPBOOL;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
// Unsigned, unlike LPARAM. A -1 passed here arrives as a huge number and must be cast to a signed
// type before a comparison, as EM_SETSEL handling does.
typedef uintptr_t WPARAM;
// Wide enough for a pointer, which is how WM_SETTEXT carries its string.
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;

#define TRUE 1
#define FALSE 0

// Handles are opaque pointers, distinct per kind as in the real headers.
#define CVN_DECLARE_HANDLE(name)                                                                   \
    struct name##__ {                                                                              \
        int unused;                                                                                \
    };                                                                                             \
    typedef struct name##__* name
// A plain void pointer, so any typed handle converts to it without a cast, for example an HFONT
// given to DeleteObject; the way back needs a cast.
typedef void* HANDLE;
CVN_DECLARE_HANDLE(HWND);
CVN_DECLARE_HANDLE(HINSTANCE);
CVN_DECLARE_HANDLE(HMENU);
CVN_DECLARE_HANDLE(HFONT);
CVN_DECLARE_HANDLE(HBITMAP);
CVN_DECLARE_HANDLE(HDC);
CVN_DECLARE_HANDLE(HBRUSH);
CVN_DECLARE_HANDLE(HICON);
CVN_DECLARE_HANDLE(HRSRC);
// The same type as HINSTANCE, so LoadBitmapA can hand its instance straight to FindResourceA.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
typedef HANDLE HGLOBAL;
typedef HANDLE HGDIOBJ;
#undef CVN_DECLARE_HANDLE

// The signature is only a placeholder; cast the pointer to the function's real type before calling
// it.
typedef INT_PTR(CALLBACK* FARPROC)();
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Unlike a window procedure, a dialog procedure mostly answers whether it handled the message; the
// message's own result goes into DWLP_MSGRESULT.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// Right and bottom lie just outside the area, so width is right minus left: 10 to 30 is 20 wide
// and its last column is 29.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINT {
    LONG x;
    LONG y;
};
typedef POINT* LPPOINT;

struct SIZE {
    LONG cx;
    LONG cy;
};

// The first four fields are the arguments that the window procedure receives on dispatch.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Milliseconds in 32 bits, which wrap after about 49.7 days. Subtract as DWORD to get elapsed
    // time across the wrap: 5 minus 0xFFFFFFFB is 10.
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// Reaches the window procedure through lParam of WM_NCCREATE and WM_CREATE. Height comes before
// width and y before x, so a positional initializer must follow that order.
struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // Signed, so a style with WS_POPUP is negative here; convert to DWORD before comparing whole
    // values.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// --- Word and resource macros -------------------------------------------------------------------

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// The result is unsigned. Signed halves such as mouse coordinates need a cast to short: -5 is
// stored as 0xFFFB and would otherwise read as 65531.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// Each half is cut to 16 bits before joining, so a negative low half cannot spill into the high
// one. MAKELONG(3, 7) is 0x00070003.
#define MAKELONG(a, b)                                                                             \
    ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff)))     \
                                                      << 16))
// The step through DWORD stops sign extension. With a high half of 0x8000 the LONG is negative,
// and a direct cast would fill the upper 32 bits with ones.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// Red is the lowest byte: RGB(255, 128, 0) is 0x000080FF.
#define RGB(r, g, b)                                                                               \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
// True for values up to 65535, null included. Ask this before reading a resource name as a string,
// since an integer name points at no text.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// The number is cut to 16 bits, so 70000 would become 4464.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA

// Resource types are integers dressed as string pointers; pass them on or compare them, but never
// dereference them.
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_VERSION MAKEINTRESOURCEA(16)

// --- Module entry --------------------------------------------------------------------------------

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// --- Window messages -----------------------------------------------------------------------------

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_NEXTDLGCTL 0x0028
// Messages from here up are for the application's own use; those from WM_USER to 0x7FFF belong to
// the individual window class, so their meaning depends on the receiver.
#define WM_APP 0x8000
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_SHOWWINDOW 0x0018
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
// Comes before WM_CREATE, and a FALSE answer cancels the creation. The edit control creates its
// state here.
#define WM_NCCREATE 0x0081
// The last message a window gets, and so the place to release per-window state.
#define WM_NCDESTROY 0x0082
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSCHAR 0x0106
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_INITDIALOG 0x0110
// The low word of wParam holds the control or command id, the high word the notification code, and
// lParam the control's handle.
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_MOUSEWHEEL 0x020A
#define WM_CAPTURECHANGED 0x0215
#define WM_USER 0x0400

// Scroll codes (low word of wParam of WM_HSCROLL and WM_VSCROLL).
#define SB_LINEUP 0
// Horizontal and vertical codes share their numbers, so one handler can serve both bars, but a
// switch that lists both names of a pair does not compile.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// For the two thumb codes the high word of wParam carries the position, which limits it to 16
// bits.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// Mouse messages: the keys held (wParam), the point in client coordinates
// (lParam, signed 16-bit halves); the wheel's turn in the high word of wParam.
#define MK_LBUTTON 0x0001
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define WHEEL_DELTA 120
// The cast to short restores the direction: one notch backward has the high word 0xFF88, which is
// 65416 unsigned and -120 signed.
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))

// WM_GETDLGCODE answers: the keys a control wants from the dialog manager.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTCHARS 0x0080

// --- Window styles -------------------------------------------------------------------------------

#define WS_OVERLAPPED 0x00000000L
// The constant is a positive 64-bit long on Linux, while a LONG holding the same bit is negative.
// Testing with & works on either, but == between them is false.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
// This is WS_BORDER and WS_DLGFRAME together, so a caption is present only if both bits are set; a
// nonzero & result may mean just a border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP and WS_TABSTOP matter for controls; on a top-level window the same two bits stand for
// the minimize and maximize boxes, which is why WS_OVERLAPPEDWINDOW contains them.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_CONTROLPARENT 0x00010000L

// Class-specific styles share the low 16 bits, so a value has meaning only with its window class:
// 0x0080 is DS_MODALFRAME on a dialog and ES_AUTOHSCROLL on an edit control.
#define DS_ABSALIGN 0x0001L
#define DS_3DLOOK 0x0004L
#define DS_NOFAILCREATE 0x0010L
// Tells the template reader that font data follows the title; misjudging this bit shifts every
// item read after it.
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L

// Zero, so it cannot be found with &; left alignment is the absence of ES_CENTER and ES_RIGHT.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_AUTOHSCROLL 0x0080L
#define ES_READONLY 0x0800L
#define ES_NUMBER 0x2000L

#define BS_PUSHBUTTON 0x0000L
#define BS_DEFPUSHBUTTON 0x0001L
#define BS_CHECKBOX 0x0002L
#define BS_AUTOCHECKBOX 0x0003L
#define BS_RADIOBUTTON 0x0004L
#define BS_3STATE 0x0005L
#define BS_AUTO3STATE 0x0006L
#define BS_GROUPBOX 0x0007L
#define BS_AUTORADIOBUTTON 0x0009L
// Button types are numbers, not flags: BS_AUTOCHECKBOX is 3, which contains the bits of 1 and 2.
// Mask first, then compare with ==.
#define BS_TYPEMASK 0x000FL

#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// CBS_DROPDOWNLIST is 3 and contains this bit as well, so a plain & test matches both kinds.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_SORT 0x0100L

#define SS_LEFT 0x0000L
#define SS_CENTER 0x0001L
#define SS_RIGHT 0x0002L
#define SS_BLACKRECT 0x0004L
#define SS_BLACKFRAME 0x0007L
#define SS_NOPREFIX 0x0080L
#define SS_TYPEMASK 0x001FL

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_GLOBALCLASS 0x4000

// --- Control messages and notifications ----------------------------------------------------------

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_LIMITTEXT 0x00C5
// The same message as EM_LIMITTEXT under another name; a switch can have a case for only one of
// them.
#define EM_SETLIMITTEXT 0x00C5
#define EM_GETLIMITTEXT 0x00D5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_MAXTEXT 0x0501

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
// Zero is also the high word of a menu command; a nonzero lParam shows that a control sent it.
#define BN_CLICKED 0

#define CB_OKAY 0
// Negative, so keep results in a signed type. CB_GETCURSEL also returns it when nothing is
// selected.
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_FINDSTRINGEXACT 0x0158
#define CBN_SELCHANGE 1

// --- Window longs, positions, display ------------------------------------------------------------

#define GWL_WNDPROC (-4)
// Negative indexes name built-in fields; indexes from zero up address the window's extra bytes.
#define GWL_HINSTANCE (-6)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
// Equal to GWL_WNDPROC, but pointers must go through the LongPtr functions, since the plain ones
// carry 32 bits.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)
#define DWLP_MSGRESULT 0
// Offsets follow the pointer size: in a 64-bit build this is 8 and DWLP_USER is 16, so code must
// use the names and not the 32-bit numbers.
#define DWLP_DLGPROC (DWLP_MSGRESULT + (int)sizeof(LRESULT))
#define DWLP_USER (DWLP_DLGPROC + (int)sizeof(DLGPROC))
// The three 8-byte slots end at byte 24 and fit; a class with its own extra bytes must place them
// after these 30.
#define DLGWINDOWEXTRA 30

// The NO flags switch parts off: without SWP_NOSIZE or SWP_NOMOVE the size or position arguments
// take effect, even when they are zero.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
// These four are markers for the insertAfter argument, not windows, so compare them before any
// handle lookup. HWND_TOP equals null.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

#define SIZE_RESTORED 0

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// The one key whose code the edit control compares with a WM_CHAR value, as backspace is 8 in
// both. Others differ: VK_DELETE is 0x2E, which as a character is a full stop.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E

#define MB_OK 0x00000000L
#define MB_YESNO 0x00000004L
// The type, icon and default button each fill their own hex digit. Mask before comparing, because
// MB_ICONEXCLAMATION (0x30) contains the bit of MB_ICONQUESTION (0x20).
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFMASK 0x00000F00L
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

// The smallest int. Check for it before adding to or subtracting from a coordinate, or the
// arithmetic may overflow.
#define CW_USEDEFAULT ((int)0x80000000)

// --- Error codes (GetLastError) ------------------------------------------------------------------

#define ERROR_SUCCESS 0L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_DLL_INIT_FAILED 1114L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_INVALID_INDEX 1413L
#define ERROR_CONTROL_ID_NOT_FOUND 1421L
#define ERROR_TIMEOUT 1460L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
// The sublanguage starts at bit 10: English with the US sublanguage is 0x0400 plus 0x09, or
// 0x0409.
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#define DEFAULT_GUI_FONT 17

extern "C" {

// --- KERNEL32 ------------------------------------------------------------------------------------

DWORD WINAPI GetTickCount(void);
int WINAPI MulDiv(int number, int numerator, int denominator);
LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source);
// maxLength counts the terminating zero, so copying "abcdef" with 4 stores "abc".
LPSTR WINAPI lstrcpynA(LPSTR destination, LPCSTR source, int maxLength);
int WINAPI lstrlenA(LPCSTR text);
int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);
void WINAPI Sleep(DWORD milliseconds);
DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);

HMODULE WINAPI LoadLibraryA(LPCSTR name);
BOOL WINAPI FreeLibrary(HMODULE module);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
HMODULE WINAPI GetModuleHandleA(LPCSTR name);
HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// Takes type before name, the reverse of FindResourceA. Both are LPCSTR, so the compiler accepts
// them swapped.
HRSRC WINAPI FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
LPVOID WINAPI LockResource(HGLOBAL data);
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);

// --- USER32 --------------------------------------------------------------------------------------

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferSize);
int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...);
// Leaves the va_list used up; a caller that needs the arguments again must va_copy them first.
int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments);
HMENU WINAPI GetMenu(HWND window);

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass);
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance);
int WINAPI GetClassNameA(HWND window, LPSTR buffer, int bufferSize);
// For a WS_CHILD window menuOrId is the control's id cast to HMENU, not a menu.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menuOrId,
                            HINSTANCE instance, LPVOID createParam);
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                               LPARAM lParam);
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so anything lParam points to must outlive the call; with
// SendMessageA a local buffer is enough.
BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT remove);
BOOL WINAPI TranslateMessage(const MSG* message);
LRESULT WINAPI DispatchMessageA(const MSG* message);
BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG message);

LONG WINAPI GetWindowLongA(HWND window, int index);
LONG WINAPI SetWindowLongA(HWND window, int index, LONG value);
LONG_PTR WINAPI GetWindowLongPtrA(HWND window, int index);
// Returns the previous value, which may properly be zero; clear the last error beforehand to tell
// that from a failure.
LONG_PTR WINAPI SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
HWND WINAPI GetParent(HWND window);
BOOL WINAPI IsChild(HWND parent, HWND window);
HWND WINAPI GetWindow(HWND window, UINT relation);
int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int bufferSize);
int WINAPI GetWindowTextLengthA(HWND window);
BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text);
BOOL WINAPI EnableWindow(HWND window, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND window);
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI IsWindowVisible(HWND window);
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL WINAPI UpdateWindow(HWND window);
// A null result means either an unknown window or that nothing had the focus. The new focus is
// recorded before WM_KILLFOCUS goes out, and WM_SETFOCUS is skipped if that handler moved it
// again.
HWND WINAPI SetFocus(HWND window);
HWND WINAPI GetFocus(void);

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
BOOL WINAPI ScreenToClient(HWND window, LPPOINT point);
BOOL WINAPI ClientToScreen(HWND window, LPPOINT point);
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                         UINT flags);
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL WINAPI PtInRect(const RECT* rect, POINT point);
BOOL WINAPI GetCursorPos(LPPOINT point);
BOOL WINAPI SetCursorPos(int x, int y);
// Reports what Win32SetKeyState stored, or 0 for a key never set. By Win32 convention the top bit
// means held down, so such a value is negative.
SHORT WINAPI GetKeyState(int virtualKey);
HWND WINAPI SetCapture(HWND window);
// Works through SetCapture with null, so the window that loses the capture gets WM_CAPTURECHANGED.
BOOL WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);

HWND WINAPI CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent,
                               DLGPROC procedure, LPARAM initParam);
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE instance, LPCVOID dialogTemplate, HWND parent,
                                       DLGPROC procedure, LPARAM initParam);
BOOL WINAPI EndDialog(HWND dialog, INT_PTR result);
LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect);
HWND WINAPI GetDlgItem(HWND dialog, int id);
int WINAPI GetDlgCtrlID(HWND window);
LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferSize);
BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
// Zero can be a real number or a failed conversion; translated tells them apart.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL WINAPI KillTimer(HWND window, UINT_PTR id);

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// --- GDI32 (handles only: nothing is drawn in this build) ----------------------------------------

HGDIOBJ WINAPI GetStockObject(int object);
// Does nothing to the object, so a bitmap handle can still be looked up with Win32BitmapResource
// afterwards.
BOOL WINAPI DeleteObject(HGDIOBJ object);
// Every successful call makes a new handle, even for the same resource; a bitmap loaded by string
// name is remembered with id 0.
HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name);

} // extern "C"
