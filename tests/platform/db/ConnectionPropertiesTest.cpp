/*
 * Pins down how a connection string is split into its data source and password, and which message
 * each unusable string raises. Both tests are tables of cases run through
 * ConnectionProperties::Parse: the first compares the two values read, the second the text of the
 * EOleException. A new form of the string needs only a new row.
 */
#include "db/ConnectionProperties.h"

#include "DbTest.h"

TEST(ConnectionProperties, ReadsEveryFormOfTheString) {
    // Two rows traced: the password written as "p;w""d=" loses its outer quotes, its doubled quote
    // becomes one, and p;w"d= remains. In the last row Data Source=b replaces a, while the plain
    // Password key is not the database password, which stays empty.
    const struct {
        const char* text;
        const char* dataSource;
        const char* password;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\baze\\stara.dtb;"
         "Jet OLEDB:Database Password=tajna;",
         "C:\\baze\\stara.dtb", "tajna"},
        // Keys in any letter case and with blanks around them; no closing ";".
        {" provider = microsoft.jet.oledb.4.0 ; DATA SOURCE=/a/b.dtb; "
         "jet oledb:database password=x",
         "/a/b.dtb", "x"},
        // An unquoted value is taken exactly, blanks and a percent sign included.
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source= /my dir/50% b.dtb ;"
         "Jet OLEDB:Database Password= p w ;",
         " /my dir/50% b.dtb ", " p w "},
        // Quoted values carry ";", quotes and outer blanks; blanks after the quote go.
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\" /a;b \"\"c\"\" \"  ;"
         "Jet OLEDB:Database Password=\"p;w\"\"d=\"",
         " /a;b \"c\" ", "p;w\"d="},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"\"\"\";Jet OLEDB:Database Password=\"\"",
         "\"", ""},
        // Unknown keys are ignored; a key given twice counts with its later value.
        {"User ID=Admin;Provider=Microsoft.Jet.OLEDB.4.0;Mode=Share Deny None;Data Source=a;"
         "Password=user;Data Source=b;;",
         "b", ""},
    };
    for (const auto& c : cases) {
        const ConnectionProperties read = ConnectionProperties::Parse(c.text);
        EXPECT_EQ(read.dataSource, c.dataSource) << c.text;
        // The input is printed on failure, since the rows have no names.
        EXPECT_EQ(read.password, c.password) << c.text;
    }
}

TEST(ConnectionProperties, RefusesWhatItCannotUseWithoutQuotingTheString) {
    const std::string provider = "Provider=Microsoft.Jet.OLEDB.4.0;";
    // The password, or its cut form in the last row, stands in each string below, so each message
    // can be searched for it.
    const std::string secret = "Jet OLEDB:Database Password=S3cret;";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=a;" + secret,
         "Provider cannot be found. It may not be properly installed"},
        {"Data Source=a;" + secret, "Provider cannot be found. It may not be properly installed"},
        {provider + secret, "The connection string names no data source"},
        {provider + "Data Source=;" + secret, "The connection string names no data source"},
        {provider + "Data Source=a;" + "S3cret;" + secret,
         "The connection string cannot be read: a part has no \"=\""},
        {provider + "Data Source=a;Jet OLEDB:Database Password=\"S3cret",
         "The connection string cannot be read: a quoted value has no closing quote"},
        {provider + "Data Source=a;Jet OLEDB:Database Password=\"S3\"cret;",
         "The connection string cannot be read: text follows a closing quote"},
    };
    for (const auto& c : cases) {
        // ErrorOf gives an empty text and a failure of its own when nothing is raised, so a string
        // accepted by mistake cannot pass.
        const std::string message =
            ErrorOf<EOleException>([&] { ConnectionProperties::Parse(c.text); });
        EXPECT_EQ(message, c.message) << c.text;
        // Searching for S3 instead of the whole S3cret also catches the last row, where a quote
        // splits the word after S3.
        EXPECT_EQ(message.find("S3"), std::string::npos) << message;
    }
}
