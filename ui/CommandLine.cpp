#include "CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// POSIX's order: LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty one counts as unset.
// Only the name is read, so that a German locale that is not installed still gets German texts,
// which come in UTF-8 of their own and need none of the locale's.
bool speaksGerman()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *const locale = std::getenv(variable);
        if (!locale || !*locale)
            continue;
        return std::strncmp(locale, "de", 2) == 0
            && (locale[2] == '\0' || std::strchr("_.@", locale[2]));
    }
    return false;
}

constexpr std::string_view helpEnglish
    = "Usage: gartenzaun [OPTION]\n"
      "Opens a window, in German, that enciphers and deciphers a text by block\n"
      "transposition over two to five rows, the rail fence and sawtooth cipher.\n"
      "\n"
      "  -h, --help     print this help and exit\n"
      "      --version  print the version and licence and exit\n"
      "\n"
      "Everything else is done in the window. Qt's own options, such as -style, are\n"
      "passed on to Qt.\n";

constexpr std::string_view helpGerman
    = "Aufruf: gartenzaun [OPTION]\n"
      "Öffnet ein Fenster, das einen Text durch Blocktransposition über zwei bis fünf\n"
      "Zeilen chiffriert und dechiffriert, die Gartenzaun- und Sägezahn-Chiffre.\n"
      "\n"
      "  -h, --help     diese Hilfe ausgeben und beenden\n"
      "      --version  Version und Lizenz ausgeben und beenden\n"
      "\n"
      "Alles andere geschieht im Fenster. Optionen von Qt selbst, etwa -style, gehen\n"
      "an Qt weiter.\n";

std::string version(bool german)
{
    return std::string("gartenzaun (" GARTENZAUN_TITLE ") " GARTENZAUN_VERSION "\n")
        + (german ? "Lizenz: MIT, frei zu nutzen, zu ändern und weiterzugeben, ohne "
                    "Gewährleistung.\n"
                  : "Licence: MIT, free to use, change and pass on, without warranty.\n");
}

// A name from the environment goes into the message as far as it is printable ASCII, so that the
// message stays one line of valid UTF-8.
std::string printable(const char *text)
{
    std::string shown(text);
    for (char &c : shown) {
        if (c < ' ' || c > '~')
            c = '?';
    }
    return shown;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        const bool help = argument == "--help" || argument == "-h";
        if (!help && argument != "--version")
            continue;
        const bool german = speaksGerman();
        const std::string answer
            = help ? std::string(german ? helpGerman : helpEnglish) : version(german);
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        // A full disk or a closed pipe is an answer not given.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fputs(german ? "gartenzaun: Schreibfehler\n" : "gartenzaun: write error\n",
                       stderr);
            return 1;
        }
        return 0;
    }
    return std::nullopt;
}

const char *qtOptionValue(int argc, char **argv, const char *option)
{
    // As the application object reads its options: one dash of two is dropped, the value is the
    // next argument, and a later one overrides an earlier.
    const char *value = nullptr;
    for (int i = 1; i < argc - 1; ++i) {
        const char *argument = argv[i];
        if (!argument || argument[0] != '-')
            continue;
        if (argument[1] == '-')
            ++argument;
        if (std::strcmp(argument, option) == 0)
            value = argv[++i];
    }
    return value;
}

void reportNoDisplay(const char *displayOption)
{
    const bool german = speaksGerman();
    std::string where;
    const auto name = [&](const char *label, const char *value) {
        if (!value || !*value)
            return;
        if (!where.empty())
            where += german ? " oder " : " or ";
        where += label + printable(value);
    };
    name(displayOption ? "-display " : "DISPLAY=",
         displayOption ? displayOption : std::getenv("DISPLAY"));
    name("WAYLAND_DISPLAY=", std::getenv("WAYLAND_DISPLAY"));

    std::string message;
    if (where.empty())
        message = german ? "Keine Anzeige gefunden; DISPLAY oder WAYLAND_DISPLAY muss eine nennen."
                         : "found no display; DISPLAY or WAYLAND_DISPLAY must name one.";
    else if (german)
        message = "Keine Anzeige unter " + where
            + " gefunden; DISPLAY oder WAYLAND_DISPLAY muss eine laufende nennen.";
    else
        message = "found no display at " + where
            + "; DISPLAY or WAYLAND_DISPLAY must name a running one.";
    std::fprintf(stderr, "gartenzaun: %s\n", message.c_str());
}
