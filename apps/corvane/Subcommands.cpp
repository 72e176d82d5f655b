#include "Subcommand.h"

// The subcommands, in the order corvane --help lists them.
extern const Subcommand CheckCommand, PrintPdfCommand, ExportCommand, CheckExportCommand, ClustersCommand;
static const Subcommand *const kSubcommands[] = {&CheckCommand, &PrintPdfCommand, &ExportCommand, &CheckExportCommand,
                                                 &ClustersCommand};

std::span<const Subcommand *const> Subcommands()
{
    return kSubcommands;
}
