// The labels are the group's own, as its members read them: "SysOps(s)"
// and the request form's "2> " with its blank included (docs/quirks.md).

#include "appgen/form_tables.h"

namespace {

// EditField repaints a dot in the field's leader colour when Backspace takes a character back, so
// the value has to match the dots drawn in the stored screen.
constexpr std::int16_t White = 15;
constexpr std::int16_t LightBlue = 9;
constexpr std::int16_t Blue = 1;

// Table order is typing order, as RunForm hands the entries to EditField from first to last. The
// closing bracket goes at column + length + 1: {3, 64, 15, LightBlue} has its brackets in columns
// 64 and 80 and its characters in 65 to 79.
constexpr FormField ArtistFields[] = {
    {1, 37, 42, White},     {2, 41, 38, LightBlue}, {3, 64, 15, LightBlue}, {5, 31, 48, Blue},
    {6, 63, 16, Blue},      {7, 31, 48, Blue},      {8, 49, 30, Blue},      {9, 1, 78, Blue},
    {10, 1, 78, Blue},      {11, 1, 78, Blue},      {12, 1, 78, Blue},      {13, 12, 67, LightBlue},
    {14, 1, 78, LightBlue}, {15, 54, 25, White},
};

// The numbers are positions in ArtistFields, and AppendAnswerLines reads answers[field - 1], so 3
// takes answers[2]. Inserting or moving a field means renumbering here. An empty label with 0
// writes a bare CR LF.
constexpr AnswerLine ArtistLines[] = {
    {"Alias : ", 1},
    {"", 0},
    {"Real Name : ", 2},
    {"", 0},
    {"Phone Number : ", 3},
    {"", 0},
    {"Specialty : ", 4},
    {"", 0},
    {"Affiliations (line 1 of 2) : ", 5},
    {"Affiliations (line 2 of 2) : ", 6},
    {"", 0},
    {"Why you want to be a KORVANE ARTiST : ", 7},
    {"2>", 8},
    {"3>", 9},
    {"4>", 10},
    {"5>", 11},
    {"", 0},
    {"Miscellaneous Information :", 0},
    {"1>", 12},
    {"2>", 13},
    {"", 0},
    {"Time able to contribute a week : ", 14},
};

// Eighteen entries fill RunForm's answers array, which holds MostFields; one more needs that
// constant raised too. Row 4 has two fields, bracketed in columns 51 to 68 and 74 to 80.
constexpr FormField SiteFields[] = {
    {1, 40, 39, White},      {2, 55, 24, LightBlue}, {3, 41, 38, LightBlue}, {4, 51, 16, Blue},
    {4, 74, 5, Blue},        {5, 50, 29, Blue},      {6, 50, 29, Blue},      {7, 31, 48, Blue},
    {8, 32, 47, Blue},       {9, 10, 68, Blue},      {10, 1, 78, Blue},      {11, 1, 78, Blue},
    {12, 33, 46, Blue},      {13, 1, 78, Blue},      {14, 1, 78, Blue},      {15, 1, 78, Blue},
    {16, 12, 67, LightBlue}, {17, 1, 78, LightBlue},
};

constexpr AnswerLine SiteLines[] = {
    {"BBS Name : ", 1},
    {"", 0},
    {"SysOp(s) : ", 2},
    {"", 0},
    {"Real Name : ", 3},
    {"", 0},
    {"BBS Phone Number(s) : ", 4},
    {"", 0},
    {"Baud Rate : ", 5},
    {"", 0},
    {"Voice Phone Number : ", 6},
    {"", 0},
    {"Remote/Co-SysOp(s) : ", 7},
    {"2>", 8},
    {"", 0},
    {"BBS Software : ", 9},
    {"", 0},
    {"Networks :", 0},
    {"1>", 10},
    {"2>", 11},
    {"3>", 12},
    {"", 0},
    {"Why you want to be a dist. site :", 0},
    {"1>", 13},
    {"2>", 14},
    {"3>", 15},
    {"4>", 16},
    {"", 0},
    {"Misc. Info :", 0},
    {"1>", 17},
    {"2>", 18},
};

// Fields 4 and 5 share row 5, so the numbers in RequestLines follow the position in this table and
// not the screen row.
constexpr FormField RequestFields[] = {
    {2, 40, 39, White},     {3, 55, 24, LightBlue}, {4, 48, 31, LightBlue}, {5, 51, 16, Blue},
    {5, 74, 5, Blue},       {6, 50, 29, Blue},      {7, 62, 17, Blue},      {8, 31, 48, Blue},
    {9, 10, 69, Blue},      {10, 1, 78, Blue},      {11, 1, 78, Blue},      {12, 12, 67, LightBlue},
    {13, 1, 78, LightBlue},
};

// The information block has four numbered lines for the screen's two rows:
// "3>" and "4>" always stand alone.
constexpr AnswerLine RequestLines[] = {
    {"BBS Name : ", 1},
    {"", 0},
    {"SysOps(s) : ", 2},
    {"", 0},
    {"Remote/Co SysOp(s) : ", 3},
    {"", 0},
    {"BBS Phone Number(s) : ", 4},
    {"", 0},
    {"Baud : ", 5},
    {"", 0},
    {"Voice Phone Number : ", 6},
    {"", 0},
    {"BBS Software : ", 7},
    {"2> ", 8},
    {"", 0},
    {"Networks :", 0},
    {"1>", 9},
    {"2>", 10},
    {"3>", 11},
    {"", 0},
    {"Miscellaneous Information :", 0},
    {"1>", 12},
    {"2>", 13},
    {"3>", 0},
    {"4>", 0},
};

}  // namespace

// A form holds a reference, a view and two spans and owns none of its data, so the tables need
// static storage, which namespace scope gives them.
const ApplicationForm ArtistForm{ArtistScreen, "ARTIST.APP", ArtistFields, ArtistLines};
const ApplicationForm SiteForm{SiteScreen, "SITE.APP", SiteFields, SiteLines};
const ApplicationForm RequestForm{RequestScreen, "REQUEST.APP", RequestFields, RequestLines};
