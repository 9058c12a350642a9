// The flag and city tables: constant pair lists turned into hash maps on
// first use. Function-local statics give thread-safe one-time building.
#include "drawing/flags.h"

#include <utility>

namespace haulwyn::flags {

namespace {

struct CityCountry {
    const char* city;
    const char* country;
};

// The games' own city identifiers, odd spellings included ("klapeda",
// "pspzecno", "ciauriz", "stz"); some cities have two.
constexpr CityCountry kCityCountries[] = {
    {"durres", "al"}, {"laci", "al"}, {"tirana", "al"}, {"vlore", "al"},
    {"graz", "at"}, {"innsbruck", "at"}, {"klagenfurt", "at"}, {"linz", "at"}, {"salzburg", "at"}, {"vienna", "at"},
    {"wien", "at"},
    {"banja", "ba"}, {"banjaluka", "ba"}, {"mostar", "ba"}, {"sarajevo", "ba"}, {"tuzla", "ba"}, {"zenica", "ba"},
    {"brussel", "be"}, {"bruxelles", "be"}, {"gent", "be"}, {"liege", "be"}, {"ostend", "be"},
    {"burgas", "bg"}, {"gabrovo", "bg"}, {"pazardzhik", "bg"}, {"pleven", "bg"}, {"plovdiv", "bg"}, {"ruse", "bg"},
    {"sliven", "bg"}, {"sofia", "bg"}, {"sofia2", "bg"}, {"stz", "bg"}, {"varna", "bg"}, {"velikotarnovo", "bg"},
    {"bern", "ch"}, {"geneve", "ch"}, {"zurich", "ch"},
    {"nicosia", "cy"},
    {"brno", "cz"}, {"ostrava", "cz"}, {"plzen", "cz"}, {"prague", "cz"},
    {"berlin", "de"}, {"bonn", "de"}, {"bremen", "de"}, {"cologne", "de"}, {"dortmund", "de"}, {"dresden", "de"},
    {"duisburg", "de"}, {"dusseldorf", "de"}, {"erfurt", "de"}, {"frankfurt", "de"}, {"hagen", "de"},
    {"hamburg", "de"}, {"hannover", "de"}, {"kassel", "de"}, {"kiel", "de"}, {"koln", "de"}, {"leipzig", "de"},
    {"magdeburg", "de"}, {"mannheim", "de"}, {"munchen", "de"}, {"nurnberg", "de"}, {"stuttgart", "de"},
    {"aarhus", "dk"}, {"esbjerg", "dk"}, {"frederikshavn", "dk"}, {"hirtshals", "dk"}, {"kobenhavn", "dk"},
    {"odense", "dk"},
    {"parnu", "ee"}, {"tallinn", "ee"}, {"tartu", "ee"}, {"tartu2", "ee"},
    {"albacete", "es"}, {"algeciras", "es"}, {"alicante", "es"}, {"badajoz", "es"}, {"barcelona", "es"},
    {"bilbao", "es"}, {"burgos", "es"}, {"ciauriz", "es"}, {"ciudadreal", "es"}, {"cordoba", "es"},
    {"granada", "es"}, {"huelva", "es"}, {"madrid", "es"}, {"murcia", "es"}, {"oviedo", "es"}, {"pamplona", "es"},
    {"salamanca", "es"}, {"santander", "es"}, {"sevilla", "es"}, {"valencia", "es"}, {"valladolid", "es"},
    {"viveiro", "es"}, {"zaragoza", "es"},
    {"helsinki", "fi"}, {"kotka", "fi"}, {"kouvola", "fi"}, {"lahti", "fi"}, {"tampere", "fi"}, {"turku", "fi"},
    {"ajaccio", "fr"}, {"bastia", "fr"}, {"bordeaux", "fr"}, {"bourges", "fr"}, {"brest", "fr"}, {"calais", "fr"},
    {"clermont", "fr"}, {"dijon", "fr"}, {"lehavre", "fr"}, {"lemans", "fr"}, {"lille", "fr"}, {"limoges", "fr"},
    {"lyon", "fr"}, {"marseille", "fr"}, {"metz", "fr"}, {"montpellier", "fr"}, {"nancy", "fr"}, {"nantes", "fr"},
    {"nice", "fr"}, {"orleans", "fr"}, {"paris", "fr"}, {"reims", "fr"}, {"rennes", "fr"}, {"rouen", "fr"},
    {"strasbourg", "fr"}, {"toulouse", "fr"},
    {"aberdeen", "gb"}, {"belfast", "gb"}, {"birmingham", "gb"}, {"brighton", "gb"}, {"bristol", "gb"},
    {"cambridge", "gb"}, {"cardiff", "gb"}, {"carlisle", "gb"}, {"dover", "gb"}, {"dundee", "gb"},
    {"edinburgh", "gb"}, {"exeter", "gb"}, {"felixstowe", "gb"}, {"glasgow", "gb"}, {"hull", "gb"},
    {"inverness", "gb"}, {"leeds", "gb"}, {"leicester", "gb"}, {"liverpool", "gb"}, {"liverpool2", "gb"},
    {"london", "gb"}, {"londonderry", "gb"}, {"manchester", "gb"}, {"newcastle", "gb"}, {"norwich", "gb"},
    {"nottingham", "gb"}, {"oxford", "gb"}, {"plymouth", "gb"}, {"portsmouth", "gb"}, {"reading", "gb"},
    {"sheffield", "gb"}, {"southampton", "gb"}, {"stoke", "gb"}, {"swansea", "gb"},
    {"tbilisi", "ge"},
    {"athens", "gr"}, {"athina", "gr"}, {"chania", "gr"}, {"heraklion", "gr"}, {"ioannina", "gr"},
    {"kalamata", "gr"}, {"kavala", "gr"}, {"lamia", "gr"}, {"larissa", "gr"}, {"mytilene", "gr"}, {"patras", "gr"},
    {"rhodes", "gr"}, {"thessaloniki", "gr"}, {"trikala", "gr"},
    {"dubrovnik", "hr"}, {"karlovac", "hr"}, {"osijek", "hr"}, {"plitvice", "hr"}, {"rijeka", "hr"},
    {"split", "hr"}, {"zadar", "hr"}, {"zagreb", "hr"},
    {"budapest", "hu"}, {"debrecen", "hu"}, {"gyor", "hu"}, {"miskolc", "hu"}, {"nyiregyhaza", "hu"},
    {"pecs", "hu"}, {"szeged", "hu"}, {"szolnok", "hu"}, {"szombathely", "hu"}, {"zalaegerszeg", "hu"},
    {"cork", "ie"}, {"dublin", "ie"}, {"galway", "ie"}, {"limerick", "ie"}, {"waterford", "ie"},
    {"bari", "it"}, {"bologna", "it"}, {"cagliari", "it"}, {"cassino", "it"}, {"catania", "it"}, {"firenze", "it"},
    {"genova", "it"}, {"messina", "it"}, {"milano", "it"}, {"napoli", "it"}, {"olbia", "it"}, {"palermo", "it"},
    {"parma", "it"}, {"perugia", "it"}, {"pescara", "it"}, {"roma", "it"}, {"sassari", "it"}, {"torino", "it"},
    {"venezia", "it"}, {"verona", "it"},
    {"kaunas", "lt"}, {"klapeda", "lt"}, {"panevezys", "lt"}, {"siauliai", "lt"}, {"vilnius", "lt"},
    {"luxembourg", "lu"},
    {"liepaja", "lv"}, {"riga", "lv"}, {"ventspils", "lv"},
    {"chisinau", "md"},
    {"podgorica", "me"},
    {"bitola", "mk"}, {"gostivar", "mk"}, {"skopje", "mk"}, {"struga", "mk"}, {"tetovo", "mk"}, {"veles", "mk"},
    {"amsterdam", "nl"}, {"eindhoven", "nl"}, {"groningen", "nl"}, {"rotterdam", "nl"},
    {"bergen", "no"}, {"kristiansand", "no"}, {"oslo", "no"}, {"stavanger", "no"}, {"trondheim", "no"},
    {"bialystok", "pl"}, {"bielsko", "pl"}, {"bydgoszcz", "pl"}, {"czestochowa", "pl"}, {"elblag", "pl"},
    {"gdansk", "pl"}, {"gorzow", "pl"}, {"katowice", "pl"}, {"kielce", "pl"}, {"krakow", "pl"}, {"lodz", "pl"},
    {"lublin", "pl"}, {"olsztyn", "pl"}, {"opole", "pl"}, {"piotrkow", "pl"}, {"poznan", "pl"}, {"pspzecno", "pl"},
    {"radom", "pl"}, {"rzeszow", "pl"}, {"sosnowiec", "pl"}, {"szczecin", "pl"}, {"warszawa", "pl"},
    {"wroclaw", "pl"}, {"zamosc", "pl"},
    {"braga", "pt"}, {"coimbra", "pt"}, {"evora", "pt"}, {"faro", "pt"}, {"lisboa", "pt"}, {"porto", "pt"},
    {"arad", "ro"}, {"bacau", "ro"}, {"botosani", "ro"}, {"brasov", "ro"}, {"bucuresti", "ro"}, {"cluj", "ro"},
    {"constanta", "ro"}, {"craiova", "ro"}, {"galati", "ro"}, {"iasi", "ro"}, {"konstanca", "ro"}, {"oradea", "ro"},
    {"pitesti", "ro"}, {"sibiu", "ro"}, {"suceava", "ro"}, {"targu", "ro"}, {"targumures", "ro"},
    {"timisoara", "ro"},
    {"beograd", "rs"}, {"kragujevac", "rs"}, {"nis", "rs"}, {"novisad", "rs"}, {"subotica", "rs"},
    {"zrenjanin", "rs"},
    {"kaliningrad", "ru"}, {"rostov", "ru"},
    {"goteborg", "se"}, {"helsingborg", "se"}, {"jonkoping", "se"}, {"kalmar", "se"}, {"karlskrona", "se"},
    {"linkoping", "se"}, {"malmo", "se"}, {"nykoping", "se"}, {"orebro", "se"}, {"stockholm", "se"},
    {"uppsala", "se"}, {"vaxjo", "se"},
    {"kobarid", "si"}, {"ljubljana", "si"}, {"maribor", "si"},
    {"bratislava", "sk"}, {"kosice", "sk"},
    {"edirne", "tr"}, {"istanbul", "tr"},
    {"mitrovica", "xk"}, {"pec", "xk"}, {"prishtina", "xk"}, {"prizren", "xk"},
};

}  // namespace

const std::unordered_map<std::string, FlagPng>& all() {
    static const std::unordered_map<std::string, FlagPng> table = [] {
        std::unordered_map<std::string, FlagPng> map;
#define HAULWYN_ADD_FLAG(code) map.emplace(#code, FlagPng{png_##code, png_##code##_size});
        HAULWYN_FLAG_CODES(HAULWYN_ADD_FLAG)
#undef HAULWYN_ADD_FLAG
        return map;
    }();
    return table;
}

const std::unordered_map<std::string, std::string>& cityCountries() {
    static const std::unordered_map<std::string, std::string> table = [] {
        std::unordered_map<std::string, std::string> map;
        map.reserve(std::size(kCityCountries));
        for (const auto& entry : kCityCountries) map.emplace(entry.city, entry.country);
        return map;
    }();
    return table;
}

}  // namespace haulwyn::flags
