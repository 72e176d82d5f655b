#include "Subcommand.h"

// The subcommands, in the order corvane --help lists them.
extern const Subcommand CheckCommand, PrintPdfCommand, ExportCommand;
static const Subcommand *const kSubcommands[] = {&CheckCommand, &PrintPdfCommand, &ExportCommand};

std::span<const Subcommand *const> Subcommands()
{
    return kSubcommands;
}
