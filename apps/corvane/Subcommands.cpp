#include "Subcommand.h"

// The subcommands, in the order corvane --help lists them.
extern const Subcommand CheckCommand, PrintPdfCommand, ExportCommand, CheckExportCommand, ClustersCommand, TemplateCheckCommand;
static const Subcommand *const kSubcommands[] = {&CheckCommand, &PrintPdfCommand, &ExportCommand, &CheckExportCommand,
                                                 &ClustersCommand, &TemplateCheckCommand};

std::span<const Subcommand *const> Subcommands()
{
    return kSubcommands;
}
